#include "sculpt/libgeometry/base/ListPool.h"
#include "sculpt/libgeometry/base/PooledList.h"
#include "sculpt/libgeometry/base/RefCountedVector.h"
#include "sculpt/libgeometry/base/dvector.h"
#include "sculpt/libgeometry/base/spvector.h"
#include "sculpt/tests/support/AssertCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using gsk::RefCountedVector;

std::vector<unsigned> insertN(RefCountedVector<int>& v, int n)
{
    std::vector<unsigned> ids;
    for (int i = 0; i < n; ++i)
        ids.push_back(v.insert(100 + i));
    return ids;
}

std::vector<unsigned> usedIDs(const RefCountedVector<int>& v)
{
    std::vector<unsigned> ids;
    for (unsigned id : v)
        ids.push_back(id);
    return ids;
}

TEST(RefCountedVectorTest, FreedIDsAreReusedLastFreedFirst)
{
    RefCountedVector<int> v;
    EXPECT_EQ(insertN(v, 3), (std::vector<unsigned>{0, 1, 2}));
    v.remove(1);
    v.remove(0);
    EXPECT_EQ(v.count(), 1u);
    EXPECT_EQ(v.size(), 3u);
    EXPECT_EQ(v.insert(7), 0u);
    EXPECT_EQ(v.insert(8), 1u);
    EXPECT_EQ(v.insert(9), 3u);
    EXPECT_EQ(v[1], 8);
}

TEST(RefCountedVectorTest, InsertAtBeyondEndFreesTheGapHighestFirst)
{
    RefCountedVector<int> v;
    EXPECT_EQ(v.insertAt(5, 50), 5u);
    EXPECT_EQ(v.size(), 6u);
    EXPECT_EQ(v.count(), 1u);
    EXPECT_EQ(insertN(v, 5), (std::vector<unsigned>{4, 3, 2, 1, 0}));
    EXPECT_EQ(v.insert(1), 6u);
}

TEST(RefCountedVectorTest, StrictInsertAtUnlinksAFreeSlotInTheMiddle)
{
    RefCountedVector<int> v;
    insertN(v, 6);
    for (unsigned id : {1u, 3u, 5u})
        v.remove(id);
    EXPECT_EQ(v.insertAt(3, 33), 3u);
    EXPECT_EQ(v.insert(0), 5u);
    EXPECT_EQ(v.insert(0), 1u);
    EXPECT_EQ(v.insert(0), 6u);
}

TEST(RefCountedVectorTest, StrictInsertAtOnUsedSlotReports)
{
    AssertCapture capture;
    RefCountedVector<int> v;
    insertN(v, 2);
    v.insertAt(1, 5);
    ASSERT_EQ(capture.reports.size(), 1u);
    EXPECT_NE(capture.reports[0].find("! isValid(nIndex)"), std::string::npos);
    EXPECT_NE(capture.reports[0].find("Src/libgeometry/base/RefCountedVector"), std::string::npos);
}

TEST(RefCountedVectorTest, RebuildFreeListHandsOutLowestFirst)
{
    RefCountedVector<int> v;
    insertN(v, 9);
    for (unsigned id : {7u, 2u, 5u})
        v.remove(id);
    EXPECT_EQ(v.rebuildFreeList(), 9u);
    EXPECT_EQ(insertN(v, 4), (std::vector<unsigned>{2, 5, 7, 9}));
}

TEST(RefCountedVectorTest, BulkInsertThenRebuild)
{
    RefCountedVector<int> v;
    v.insertAt(4, 1, true);
    v.insertAt(2, 1, true);
    v.rebuildFreeList();
    EXPECT_EQ(v.count(), 2u);
    EXPECT_EQ(usedIDs(v), (std::vector<unsigned>{2, 4}));
    EXPECT_EQ(insertN(v, 4), (std::vector<unsigned>{0, 1, 3, 5}));
}

TEST(RefCountedVectorTest, ValidityAndCounts)
{
    RefCountedVector<int> v;
    insertN(v, 3);
    v.increment(2);
    EXPECT_EQ(v.refCount(2), 2);
    v.decrement(2);
    v.decrement(2);
    EXPECT_FALSE(v.isValid(2));
    EXPECT_EQ(v.refCount(2), 0);
    EXPECT_FALSE(v.isValid(0xFFFFFFFFu));
    EXPECT_EQ(v.count(), 2u);
    EXPECT_EQ(v.size(), 3u);
    EXPECT_EQ(usedIDs(v), (std::vector<unsigned>{0, 1}));
    v.remove(2); // already free: nothing happens
    EXPECT_EQ(v.count(), 2u);
}

TEST(RefCountedVectorTest, ClearKeepingMemoryRestartsIDsWithoutNewBlocks)
{
    RefCountedVector<int> v(4);
    insertN(v, 10);
    const std::size_t blocks = v.storage().blockCount();
    v.clear(true);
    EXPECT_EQ(v.size(), 0u);
    EXPECT_EQ(insertN(v, 10).front(), 0u);
    EXPECT_EQ(v.storage().blockCount(), blocks);
}

TEST(DVectorTest, ResizeToMultipleOfBlockSizeLeavesEmptyLastBlock)
{
    gsk::dvector<int> d(4);
    d.resize(8);
    EXPECT_EQ(d.size(), 8u);
    EXPECT_EQ(d.blockCount(), 3u);
    int* p = &d[7];
    *p = 3;
    d.push_back(9);
    EXPECT_EQ(&d[7], p); // elements never move
    EXPECT_EQ(d[8], 9);
    EXPECT_EQ(d.size(), 9u);
}

TEST(DVectorTest, PushBackReusesBlocksKeptByClear)
{
    gsk::dvector<int> d(2);
    for (int i = 0; i < 5; ++i)
        d.push_back(i);
    d.clear(false);
    EXPECT_EQ(d.size(), 0u);
    EXPECT_EQ(d.blockCount(), 3u);
    for (int i = 0; i < 5; ++i)
        d.push_back(i);
    EXPECT_EQ(d.blockCount(), 3u);
    EXPECT_EQ(d[4], 4);
}

// Iteration visits every element in index order across block borders and
// writes through; an emptied vector iterates nothing.
TEST(DVectorTest, IterationCrossesBlocksInIndexOrder)
{
    gsk::dvector<int> d(3);
    for (int i = 0; i < 7; ++i)
        d.push_back(i);
    for (int& v : d)
        v *= 10;
    const gsk::dvector<int>& cd = d;
    EXPECT_EQ(std::vector<int>(cd.begin(), cd.end()), (std::vector<int>{0, 10, 20, 30, 40, 50, 60}));
    EXPECT_EQ(cd.end().index(), 7u);
    d.clear(false);
    EXPECT_TRUE(d.begin() == d.end());

    gsk::RefCountedVector<int> r;
    r.insert(1);
    r.insert(2);
    r.remove(0);
    gsk::RefCountedVector<int>::iterator it = r.begin();
    EXPECT_EQ(*it, 1u);
    EXPECT_TRUE(++it == r.end());
}

struct PooledListFixture : ::testing::Test {
    gsk::IDListPool pool;
    gsk::PooledList<7> list;
    std::vector<unsigned> values() const { return {list.begin(), list.end()}; }
};

TEST_F(PooledListFixture, RemoveKeepsOrderAcrossInlineAndOverflow)
{
    for (unsigned i = 10; i < 19; ++i)
        list.append(pool, i);
    EXPECT_EQ(list.size(), 9u);
    EXPECT_TRUE(list.remove(pool, 11));
    EXPECT_EQ(values(), (std::vector<unsigned>{10, 12, 13, 14, 15, 16, 17, 18}));
    EXPECT_EQ(pool.freeCount(), 1u);
    ASSERT_NE(list.pOverflow, nullptr);
    EXPECT_EQ(list.pOverflow->next, nullptr);
    EXPECT_TRUE(list.remove(pool, 18));
    EXPECT_EQ(list.pOverflow, nullptr);
    EXPECT_EQ(values(), (std::vector<unsigned>{10, 12, 13, 14, 15, 16, 17}));
}

TEST_F(PooledListFixture, RemoveMissingValueChangesNothing)
{
    for (unsigned i = 0; i < 8; ++i)
        list.append(pool, i);
    EXPECT_FALSE(list.remove(pool, 42));
    EXPECT_EQ(list.size(), 8u);
    EXPECT_EQ(values(), (std::vector<unsigned>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(PooledListFixture, CursorWalksInlineThenOverflowThenEnds)
{
    for (unsigned i = 0; i < 9; ++i)
        list.append(pool, i);
    gsk::PooledListCursor<7> cursor;
    cursor.Begin(&list);
    std::vector<unsigned> walked;
    for (unsigned v = cursor.Next(); v != 0xFFFFFFFFu; v = cursor.Next())
        walked.push_back(v);
    EXPECT_EQ(walked, values());
}

TEST_F(PooledListFixture, ClearGivesEveryOverflowNodeBack)
{
    for (unsigned i = 0; i < 12; ++i)
        list.append(pool, i);
    list.clear(pool);
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(pool.freeCount(), 5u);
}

// The edge form starts with up to two values and skips InvalidID; more
// first values than the list holds in place are reported and dropped.
TEST(PooledListTest, EdgeFormTakesItsFirstValues)
{
    struct Case {
        unsigned v0, v1;
        std::vector<unsigned> expected;
    };
    const Case cases[] = {{5, 6, {5, 6}}, {5, 0xFFFFFFFFu, {5}}, {0xFFFFFFFFu, 6, {6}},
                          {0xFFFFFFFFu, 0xFFFFFFFFu, {}}};
    for (const Case& c : cases) {
        const gsk::PooledList<3> list(c.v0, c.v1);
        EXPECT_EQ(std::vector<unsigned>(list.begin(), list.end()), c.expected);
        EXPECT_EQ(list.pOverflow, nullptr);
    }
    AssertCapture capture;
    const gsk::PooledList<1> tight(5, 6);
    EXPECT_EQ(tight.size(), 1u);
    EXPECT_EQ(tight.front(), 5u);
    EXPECT_TRUE(capture.contains("m_size < short_array_len"));
}

TEST(ListPoolTest, FreeListReturnsEveryNodeOfTheChain)
{
    gsk::IDListPool pool;
    auto* a = pool.allocate(1);
    a->next = pool.allocate(2);
    a->next->next = pool.allocate(3);
    pool.FreeList(a);
    EXPECT_EQ(pool.freeCount(), 3u);
    pool.FreeList(nullptr);
    EXPECT_EQ(pool.freeCount(), 3u);
}

TEST(SpVectorTest, SetNeedsBucketUnlessGrowing)
{
    gsk::spvector<float> s;
    EXPECT_FALSE(s.set(5, 1.f));
    EXPECT_FALSE(s.contains(5));
    s.setGrow(2047, 2.f);
    EXPECT_EQ(s.bucketCount(), 2u);
    EXPECT_TRUE(s.set(5, 1.f));
    EXPECT_TRUE(s.set(5, 3.f));
    EXPECT_EQ(s.count(), 2u);
    EXPECT_EQ(s.find(5), 3.f);
    EXPECT_FALSE(s.contains(1u << 30));
    s.clear();
    EXPECT_EQ(s.count(), 0u);
    EXPECT_FALSE(s.contains(2047));
}

} // namespace
