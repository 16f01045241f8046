// The SDK's value types: outcomes with their fixed messages, the vector
// handles and the block vector under them (copies never share storage).

#include "sculpt/pxsdk/Outcome.h"
#include "sculpt/pxsdk/Vectors.h"

#include "platform/wildmagic4/Wm4/Wm4Vector3.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using V3 = Wm4::Vector3<float>;

TEST(SdkOutcome, CodesGiveTheirMessagesAndTests)
{
    const struct {
        int nCode;
        const char* sMessage;
        bool bOk;
        bool bSucceeded;
    } cases[] = {
        {0, "The outcome was successful.", true, true},
        {1, "A general QPX failure occurred.", false, false},
        {2, "The requested operation did not require anything to be done.", true, false},
        {3, "The operation succeeded, but an unexpected condition occured.", true, true},
        {29, "Brush stroke functions must be called in a specific sequence. They have been called in an incorrect "
             "sequence.",
         false, false},
        {49, "The supplied parameter values are inconsistent.", false, false},
        {50, "", false, false},
        {-1, "", false, false},
    };
    for (const auto& c : cases) {
        const QPX::OUTCOME outcome(c.nCode);
        EXPECT_EQ(outcome.get_code(), c.nCode);
        EXPECT_STREQ(outcome.get_error_string(), c.sMessage);
        EXPECT_EQ(outcome.ok(), c.bOk) << c.nCode;
        EXPECT_EQ(outcome.succeeded(), c.bSucceeded) << c.nCode;
    }
}

TEST(SdkOutcome, CopiesOwnTheirImplementation)
{
    auto* pSource = new QPX::OUTCOME(12);
    const QPX::OUTCOME copy(*pSource);
    EXPECT_NE(copy.get_impl(), pSource->get_impl());
    delete pSource;
    EXPECT_EQ(copy.get_code(), 12);
    EXPECT_STREQ(copy.get_error_string(), "The repair tool failed to reduce the number of defects.");
    QPX::OUTCOME target(0);
    QPX::IMP_OUTCOME* pImpl = target.get_impl();
    target = copy;
    EXPECT_EQ(target.get_impl(), pImpl);
    EXPECT_EQ(target.get_code(), 12);
}

TEST(SdkVectors, CopiesAreDeepAndSwapKeepsStorage)
{
    QPX::vec<QPX::vec<V3>> lines;
    QPX::vec<V3> line;
    line.push_back(V3(1, 2, 3));
    lines.push_back(line);
    QPX::vec<QPX::vec<V3>> copy(lines);
    copy[0][0] = V3(9, 9, 9);
    EXPECT_EQ(lines[0][0], V3(1, 2, 3));

    QPX::vec<unsigned> a, b;
    a.push_back(1);
    b.push_back(2);
    b.push_back(3);
    const std::vector<unsigned>* pA = &a.raw();
    a.swap(b);
    EXPECT_EQ(&a.raw(), pA);
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(b[0], 1u);

    a.reserve(100);
    const unsigned* pData = a.begin();
    a.clear();
    a.push_back(7);
    EXPECT_EQ(a.begin(), pData) << "clear keeps the capacity";
}

TEST(SdkVectors, BlockVectorNeverMovesElements)
{
    QPX::dyn_vector<unsigned> v;
    v.push_back(0);
    const unsigned* pFirst = &v[0];
    for (unsigned i = 1; i < 40000; ++i)
        v.push_back(i);
    EXPECT_EQ(&v[0], pFirst);
    EXPECT_EQ(v.raw().blockSize(), 16384u);
    EXPECT_EQ(v[16384], 16384u);
    EXPECT_EQ(v.raw().blockCount(), 3u);

    QPX::dyn_vector<unsigned> r;
    r.resize(16384);
    EXPECT_EQ(r.raw().blockCount(), 2u) << "a multiple of the block size ends with an empty block";
    EXPECT_EQ(r.size(), 16384u);
    r.push_back(5);
    EXPECT_EQ(r[16384], 5u);
    EXPECT_EQ(r.raw().blockCount(), 2u);

    QPX::dyn_vector<unsigned> s;
    s.resize(3, 1u);
    s.resize(5, 2u);
    EXPECT_EQ(s[2], 1u);
    EXPECT_EQ(s[3], 2u);
    EXPECT_EQ(s[4], 2u);
    s.append(s);
    EXPECT_EQ(s.size(), 10u);
    EXPECT_EQ(s[9], 2u);
}

TEST(SdkVectors, FlatCopiesOfNestedVectorsShareNothing)
{
    // A flat copy of blocks of handles would copy the handles' pointers:
    // two vectors would free the same inner vectors.
    for (bool bFlat : {false, true}) {
        SCOPED_TRACE(bFlat);
        auto* pSource = new QPX::dyn_vector<QPX::dyn_vector<V3>>(0, bFlat);
        QPX::dyn_vector<V3> inner;
        inner.push_back(V3(1, 1, 1));
        pSource->push_back(inner);
        QPX::dyn_vector<QPX::dyn_vector<V3>> copy(*pSource);
        EXPECT_NE(&copy[0].raw(), &(*pSource)[0].raw());
        copy[0][0] = V3(5, 5, 5);
        EXPECT_EQ((*pSource)[0][0], V3(1, 1, 1));
        delete pSource;
        EXPECT_EQ(copy[0][0], V3(5, 5, 5));
    }
    QPX::dyn_vector<unsigned> flat(4, true);
    for (unsigned i = 0; i < 10; ++i)
        flat.push_back(i);
    const QPX::dyn_vector<unsigned> copy(flat);
    ASSERT_EQ(copy.size(), 10u);
    for (unsigned i = 0; i < 10; ++i)
        EXPECT_EQ(copy[i], i);
    QPX::dyn_vector<unsigned> cleared(4);
    cleared.push_back(1);
    cleared.clear(false);
    EXPECT_TRUE(QPX::dyn_vector<unsigned>(cleared).empty());
}

} // namespace
