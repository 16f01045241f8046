// Shared pointers, enumerations and the byte-order name comparator.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/vdp/core/IEnumeration.h"
#include "platform/vdp/core/memory/SharedPtr.h"
#include "platform/vdp/core/tCompareLess.h"

using namespace norvel::platform::core;
using memory::SharedPtr;

namespace {

struct Tracked {
    explicit Tracked(int* deaths) : deaths(deaths) {}
    ~Tracked() { ++*deaths; }
    int* deaths;
};

TEST(SharedPtr, LastOwnerDisposesOnceAndTheCounterRefusesNewOwners)
{
    int deaths = 0;
    auto* object = new Tracked(&deaths);
    SharedPtr<Tracked> first(object);
    memory::IPointerCounter* counter = first.counter();
    counter->addWeakRef(); // keeps the counter alive to look at it afterwards
    {
        SharedPtr<Tracked> copy = first;
        SharedPtr<Tracked> assigned;
        assigned = copy;
        assigned = assigned;
        EXPECT_EQ(first.useCount(), 3);
    }
    EXPECT_EQ(first.useCount(), 1);
    first.reset();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(counter->getUseCount(), 0);
    EXPECT_FALSE(counter->tryAddRef());
    EXPECT_EQ(counter->getUseCount(), 0);
    counter->releaseWeakRef(); // frees the counter
}

TEST(SharedPtr, CopiesOnManyThreadsCountExactly)
{
    int deaths = 0;
    SharedPtr<Tracked> shared(new Tracked(&deaths));
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([shared] {
            for (int i = 0; i < 10000; ++i) {
                SharedPtr<Tracked> copy = shared;
                SharedPtr<Tracked> other(copy);
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(shared.useCount(), 1);
    shared.reset();
    EXPECT_EQ(deaths, 1);
}

TEST(Enumeration, WalksForwardAndBackAndKeepsItsContainer)
{
    IEnumeration<int>* walk = nullptr;
    {
        auto* values = new std::vector<int>{10, 20, 30};
        walk = new TContainerEnumeration<std::vector<int>>(values);
    } // the enumeration alone owns the vector now
    EXPECT_EQ(walk->current(), 10);
    EXPECT_FALSE(walk->previous());
    EXPECT_TRUE(walk->next());
    EXPECT_EQ(walk->last(), 30);
    EXPECT_FALSE(walk->next());
    EXPECT_FALSE(walk->isValid());
    EXPECT_FALSE(walk->next());
    EXPECT_TRUE(walk->previous());
    EXPECT_EQ(walk->current(), 30);
    EXPECT_EQ(walk->first(), 10);
    delete walk;

    std::unique_ptr<IEnumeration<int>> empty(new TContainerEnumeration<std::vector<int>>(new std::vector<int>()));
    EXPECT_FALSE(empty->isValid());
    EXPECT_FALSE(empty->next());
}

TEST(CharCompareLess, OrdersByUnsignedBytes)
{
    const tCharCompareLess less;
    struct Case {
        const char* left;
        const char* right;
    } ordered[] = {{"a", "ab"}, {"Z", "a"}, {"z", "\xC3"}, {"", "a"}, {"mesh/2", "mesh/3"}};
    for (const Case& c : ordered) {
        SCOPED_TRACE(std::string(c.left) + " < " + c.right);
        EXPECT_TRUE(less(c.left, c.right));
        EXPECT_FALSE(less(c.right, c.left));
    }
    EXPECT_FALSE(less("same", "same"));
}

} // namespace
