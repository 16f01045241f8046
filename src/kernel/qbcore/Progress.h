#pragma once

#include "kernel/qbcore/Delegator.h"
#include "kernel/qbcore/ProgressReportingProtocol.h"
#include "kernel/qbcore/SharedObject.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>

namespace QBCore {

// A counter of work units that tells its observers how far a piece of work
// has come. Progress objects form trees: a child stands for a number of its
// parent's units, and each change of the child moves the parent's count on
// the thread that changed the child.
class Progress : public SharedObject<Progress>,
                 public Delegator<ProgressReportingProtocol>,
                 public ProgressReportingProtocol {
public:
    // A total of 0 or less is indeterminate.
    explicit Progress(int totalUnitCount = -1, const std::wstring& description = std::wstring());
    ~Progress() override;

    void setTotalUnitCount(int total);
    int getTotalUnitCount() const;

    // Stores the count and announces it: progressCompleted once the count
    // reaches the total, progressUpdated otherwise. Every call announces.
    void setCompletedUnitCount(int completed);
    int getCompletedUnitCount() const;
    void incrementCompletedUnitCount(int units);
    int operator++();
    int operator+=(int units);

    // Completed divided by total, unclamped (a zero total gives infinity or
    // not-a-number).
    float getFractionCompleted() const;
    bool isComplete() const;
    bool isIndeterminateProgress() const;

    void setDescription(const std::wstring& description);
    std::wstring getDescription() const;

    // Adopts a child standing for `pendingUnitCount` of this object's units;
    // this object becomes the child's only observer. An empty or already
    // adopted child is ignored. The total grows to the sum of the children's
    // pending counts when that is larger. This object must be owned by a
    // shared pointer (std::bad_weak_ptr otherwise).
    void addChildWithPendingCount(const std::shared_ptr<Progress>& child, int pendingUnitCount);

    // Reports of the children.
    void progressUpdated(Progress* child, float fractionCompleted, const std::wstring& description) override;
    void progressCompleted(Progress* child, const std::wstring& description) override;

private:
    struct ChildShare {
        int pendingUnits = 0;
        float reportedFraction = 0.0f;
        int creditedUnits = 0; // units of this object the child has moved so far
    };

    void announce();
    void creditChild(Progress* child, float fractionCompleted, bool completed);

    std::map<std::shared_ptr<Progress>, ChildShare> m_children;
    std::wstring m_description;
    int m_totalUnitCount;
    std::atomic<int> m_completedUnitCount{0};
};

} // namespace QBCore
