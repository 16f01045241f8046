#include "kernel/qbcore/Delegator.h"

#include "kernel/testmain/TestSupport.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QThread>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using QBCore::Broadcaster;
using QBCore::Delegator;
using QBCoreTest::onMainThread;
using QBCoreTest::serveEventsUntil;

namespace {

class SceneProtocol {
public:
    virtual void sceneChanged() {}
    virtual void nodeRenamed(int node, const std::wstring& name)
    {
        (void)node;
        (void)name;
    }

protected:
    ~SceneProtocol() = default;
};

// Records what it heard and on which thread.
struct Journal {
    std::mutex lock;
    std::vector<std::string> entries;
    void add(const std::string& entry)
    {
        std::lock_guard guard(lock);
        entries.push_back(entry);
    }
    std::vector<std::string> read()
    {
        std::lock_guard guard(lock);
        return entries;
    }
};

class QtObserver : public QObject, public SceneProtocol {
public:
    QtObserver(Journal* journal, std::string name, QObject* parent = nullptr)
        : QObject(parent)
        , journal(journal)
        , name(std::move(name))
    {
    }
    void sceneChanged() override { journal->add(name + (onMainThread() ? "@main" : "@worker")); }
    void nodeRenamed(int node, const std::wstring& newName) override
    {
        journal->add(name + ":" + std::to_string(node) + ":" + std::string(newName.begin(), newName.end()));
    }
    Journal* journal;
    std::string name;
};

class PlainObserver : public SceneProtocol {
public:
    PlainObserver(Journal* journal, std::string name)
        : journal(journal)
        , name(std::move(name))
    {
    }
    virtual ~PlainObserver() = default;
    void sceneChanged() override { journal->add(name + (onMainThread() ? "@main" : "@worker")); }
    Journal* journal;
    std::string name;
};

class Scene : public Delegator<SceneProtocol> {};

} // namespace

TEST(Broadcaster, RefusesPlainObserversThatAreNotQObjects)
{
    Scene scene;
    Journal journal;
    PlainObserver plain(&journal, "plain");
    try {
        scene.addObserver(&plain);
        FAIL() << "expected std::invalid_argument";
    } catch (const std::invalid_argument& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("PlainObserver"), std::string::npos) << message;
        EXPECT_TRUE(message.ends_with(" needs to be a QObject with its lifetime managed by its parent!")) << message;
    }
    EXPECT_THROW(scene.setDelegate(&plain), std::invalid_argument);
    EXPECT_EQ(scene.getDelegate(), nullptr);
    scene.addObserver(static_cast<SceneProtocol*>(nullptr)); // ignored
}

TEST(Broadcaster, OnTheMainThreadCallsGuardedThenMainThreadThenCallingThreadObservers)
{
    Scene scene;
    Journal journal;
    QObject parent;
    auto callingThread = std::make_shared<PlainObserver>(&journal, "calling");
    auto mainThread = std::make_shared<PlainObserver>(&journal, "main");
    scene.addObserver(callingThread, false);
    scene.addObserver(mainThread, true);
    scene.addObserver(new QtObserver(&journal, "guarded", &parent));
    scene.broadcast(&SceneProtocol::sceneChanged);
    EXPECT_EQ(journal.read(), (std::vector<std::string>{"guarded@main", "main@main", "calling@main"}));
}

TEST(Broadcaster, DuplicateRegistrationsAreCalledTwiceAndRemovedTogether)
{
    Scene scene;
    Journal journal;
    QObject parent;
    auto* observer = new QtObserver(&journal, "twice", &parent);
    scene.addObserver(observer);
    scene.addObserver(observer);
    scene.broadcast(&SceneProtocol::nodeRenamed, 7, std::wstring(L"Hull"));
    EXPECT_EQ(journal.read(), (std::vector<std::string>{"twice:7:Hull", "twice:7:Hull"}));

    scene.removeObserver(observer);
    scene.broadcast(&SceneProtocol::sceneChanged);
    EXPECT_EQ(journal.read().size(), 2u);
}

TEST(Broadcaster, ParentlessQObjectCanBeAddedButNotRemovedAndDropsOutWhenDestroyed)
{
    Scene scene;
    Journal journal;
    auto* orphan = new QtObserver(&journal, "orphan");
    scene.addObserver(orphan);
    EXPECT_THROW(scene.removeObserver(orphan), std::invalid_argument);
    delete orphan;
    scene.broadcast(&SceneProtocol::sceneChanged);
    EXPECT_TRUE(journal.read().empty());
}

TEST(Broadcaster, BackgroundBroadcastCallsCallingThreadObserversAtOnceAndOthersOnTheMainThread)
{
    Scene scene;
    Journal journal;
    QObject parent;
    auto callingThread = std::make_shared<PlainObserver>(&journal, "calling");
    auto mainThread = std::make_shared<PlainObserver>(&journal, "main");
    scene.addObserver(callingThread, false);
    scene.addObserver(mainThread, true);
    scene.addObserver(new QtObserver(&journal, "guarded", &parent));

    std::thread worker([&] {
        scene.broadcast(&SceneProtocol::sceneChanged);
        EXPECT_EQ(journal.read(), (std::vector<std::string>{"calling@worker"}));
    });
    worker.join();
    ASSERT_TRUE(serveEventsUntil([&] { return journal.read().size() == 3; }));
    EXPECT_EQ(journal.read(), (std::vector<std::string>{"calling@worker", "guarded@main", "main@main"}));
}

TEST(Broadcaster, ObserverDestroyedBeforeMainThreadDeliveryIsSkipped)
{
    Scene scene;
    Journal journal;
    auto parent = std::make_unique<QObject>();
    auto mainThread = std::make_shared<PlainObserver>(&journal, "main");
    scene.addObserver(mainThread, true);
    scene.addObserver(new QtObserver(&journal, "guarded", parent.get()));
    std::thread worker([&] { scene.broadcast(&SceneProtocol::sceneChanged); });
    worker.join();
    parent.reset();
    mainThread.reset();
    // A marker posted after the delivery tells when it has run.
    std::atomic<bool> marker{false};
    std::thread poster([&] { QBCore::dispatchAsync([&] { marker = true; }, QBCore::EQualityOfService_GUI); });
    poster.join();
    ASSERT_TRUE(serveEventsUntil([&] { return marker.load(); }));
    EXPECT_TRUE(journal.read().empty());
}

TEST(Broadcaster, RemovingSharedObserverSearchesBothSharedLists)
{
    Scene scene;
    Journal journal;
    auto observer = std::make_shared<PlainObserver>(&journal, "shared");
    scene.addObserver(observer, true);
    scene.addObserver(observer, false);
    scene.removeObserver(observer);
    scene.broadcast(&SceneProtocol::sceneChanged);
    EXPECT_TRUE(journal.read().empty());
}

TEST(Delegator, SetDelegateReplacesEveryObserver)
{
    Scene scene;
    Journal journal;
    QObject parent;
    auto earlier = std::make_shared<PlainObserver>(&journal, "earlier");
    scene.addObserver(earlier, false);
    scene.addObserver(new QtObserver(&journal, "earlierQt", &parent));

    auto delegate = std::make_shared<PlainObserver>(&journal, "delegate");
    scene.setDelegate(delegate, false);
    EXPECT_EQ(scene.getDelegate(), delegate.get());
    scene.broadcast(&SceneProtocol::sceneChanged);
    EXPECT_EQ(journal.read(), (std::vector<std::string>{"delegate@main"}));
}

TEST(Delegator, DestroyedGuardedDelegateReadsAsNullEvenWithSharedObservers)
{
    Scene scene;
    Journal journal;
    auto parent = std::make_unique<QObject>();
    scene.setDelegate(new QtObserver(&journal, "qt", parent.get()));
    auto shared = std::make_shared<PlainObserver>(&journal, "shared");
    scene.addObserver(shared, true);
    EXPECT_NE(scene.getDelegate(), nullptr);
    parent.reset();
    EXPECT_EQ(scene.getDelegate(), nullptr);
}
