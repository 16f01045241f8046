#include "kernel/qbcore/Progress.h"

#include <QCoreApplication>
#include <QThread>

#include <numeric>

namespace QBCore {

Progress::Progress(int totalUnitCount, const std::wstring& description)
    : m_description(description)
    , m_totalUnitCount(totalUnitCount)
{
}

Progress::~Progress() = default;

void Progress::setTotalUnitCount(int total)
{
    m_totalUnitCount = total;
}

int Progress::getTotalUnitCount() const
{
    return m_totalUnitCount;
}

void Progress::setCompletedUnitCount(int completed)
{
    m_completedUnitCount.exchange(completed);
    announce();
}

void Progress::announce()
{
    // Main-thread observers receive a plain pointer to this object; when the
    // announcement leaves the main thread, the delivery keeps the object alive
    // until it has run.
    std::shared_ptr<void> keepAlive;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->thread() != QThread::currentThread())
        keepAlive = weak_from_this().lock();

    if (isComplete())
        broadcastKeepingAlive(std::move(keepAlive), &ProgressReportingProtocol::progressCompleted, this,
                              getDescription());
    else
        broadcastKeepingAlive(std::move(keepAlive), &ProgressReportingProtocol::progressUpdated, this,
                              getFractionCompleted(), getDescription());
}

int Progress::getCompletedUnitCount() const
{
    return m_completedUnitCount.load();
}

void Progress::incrementCompletedUnitCount(int units)
{
    setCompletedUnitCount(getCompletedUnitCount() + units);
}

int Progress::operator++()
{
    incrementCompletedUnitCount(1);
    return getCompletedUnitCount();
}

int Progress::operator+=(int units)
{
    incrementCompletedUnitCount(units);
    return getCompletedUnitCount();
}

float Progress::getFractionCompleted() const
{
    return static_cast<float>(getCompletedUnitCount()) / static_cast<float>(m_totalUnitCount);
}

bool Progress::isComplete() const
{
    return getCompletedUnitCount() >= m_totalUnitCount;
}

bool Progress::isIndeterminateProgress() const
{
    return m_totalUnitCount <= 0;
}

void Progress::setDescription(const std::wstring& description)
{
    m_description = description;
}

std::wstring Progress::getDescription() const
{
    return m_description;
}

void Progress::addChildWithPendingCount(const std::shared_ptr<Progress>& child, int pendingUnitCount)
{
    if (!child || m_children.count(child) != 0)
        return;
    std::shared_ptr<ProgressReportingProtocol> self = shared_from_this(); // refuses an unowned parent
    m_children[child] = ChildShare{pendingUnitCount, 0.0f, 0};
    child->setDelegate(self, false);

    const int pendingSum = std::accumulate(m_children.begin(), m_children.end(), 0,
                                           [](int sum, const auto& entry) { return sum + entry.second.pendingUnits; });
    if (pendingSum > m_totalUnitCount)
        m_totalUnitCount = pendingSum;
}

void Progress::progressUpdated(Progress* child, float fractionCompleted, const std::wstring&)
{
    creditChild(child, fractionCompleted, false);
}

void Progress::progressCompleted(Progress* child, const std::wstring&)
{
    creditChild(child, 1.0f, true);
}

void Progress::creditChild(Progress* child, float fractionCompleted, bool completed)
{
    if (!child)
        return;
    std::shared_ptr<Progress> key = child->weak_from_this().lock();
    if (!key)
        return; // a child that no shared pointer owns cannot have been adopted
    ChildShare& share = m_children[key];
    // Each report moves the parent by the truncated share of the step. Since
    // truncation would otherwise lose units for good, a completed child
    // credits whatever it still owes, so the parent can reach its total.
    const int delta = completed
        ? share.pendingUnits - share.creditedUnits
        : static_cast<int>(static_cast<float>(share.pendingUnits) * (fractionCompleted - share.reportedFraction));
    share.reportedFraction = fractionCompleted;
    share.creditedUnits += delta;
    setCompletedUnitCount(getCompletedUnitCount() + delta);
}

} // namespace QBCore
