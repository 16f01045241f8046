#include "common/objects/OctreeStreamOperators.h"
#include "common/objects/VxmBorderInfo.h"

#include <gtest/gtest.h>

#include <oneapi/tbb/parallel_for.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using namespace Morvik::Objects;
using Norvel::Esmira::Common::LMUUID;

namespace {

LMUUID idFromByte(unsigned char first)
{
    unsigned char bytes[16];
    for (int i = 0; i < 16; ++i)
        bytes[i] = static_cast<unsigned char>(first + i);
    return LMUUID(bytes, 16);
}

std::string bytesOf(const VxmBorderInfo& info)
{
    std::ostringstream out;
    info.write(out);
    return out.str();
}

// A state of three nodes: a and b share two points, b and c one.
struct ThreeNodes {
    LMUUID a = idFromByte(0x10);
    LMUUID b = idFromByte(0x20);
    LMUUID c = idFromByte(0x30);
    VxmBorderInfo info;

    ThreeNodes()
    {
        info.NewGlobalVertex({VxmNodeVertex(a, 0), VxmNodeVertex(b, 7)});
        info.NewGlobalVertex({VxmNodeVertex(a, 1), VxmNodeVertex(b, 8)});
        info.NewGlobalVertex({VxmNodeVertex(b, 9), VxmNodeVertex(c, 2)});
        info.SetInitialized(true);
    }
};

void expectSameState(const VxmBorderInfo& actual, const ThreeNodes& expected)
{
    EXPECT_TRUE(actual.IsInitialized());
    for (std::int64_t g = 0; g < 3; ++g) {
        const auto want = expected.info.FindLocalVertices(g);
        const auto got = actual.FindLocalVertices(g);
        ASSERT_TRUE(want && got) << g;
        EXPECT_EQ(*got, *want) << g;
    }
    for (const LMUUID& node : {expected.a, expected.b, expected.c}) {
        const auto got = actual.FindNodeDependencies(node);
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, *expected.info.FindNodeDependencies(node));
    }
    EXPECT_EQ(actual.NewGlobalVertex({}), 3) << "the counter travels with the stream";
}

} // namespace

TEST(VxmBorderInfo, NumbersStartAtZeroAndZeroCountsAsADependency)
{
    const VxmBorderInfo info;
    const LMUUID a;
    EXPECT_EQ(info.NewGlobalVertex({VxmNodeVertex(a, 4)}), 0);
    EXPECT_TRUE(info.HasDependency(a, 4));
    EXPECT_FALSE(info.HasDependency(a, 5));
    EXPECT_EQ(info.NewGlobalVertex({}), 1);
    const auto empty = info.FindLocalVertices(1);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    info.Clear();
    EXPECT_EQ(info.NewGlobalVertex({}), 0);
    EXPECT_FALSE(info.HasDependency(a, 4));
}

TEST(VxmBorderInfo, DependenciesNameOtherNodesOnly)
{
    const VxmBorderInfo info;
    const LMUUID a, b;
    info.NewGlobalVertex({VxmNodeVertex(a, 1), VxmNodeVertex(a, 2)});
    ASSERT_TRUE(info.FindNodeDependencies(a));
    EXPECT_TRUE(info.FindNodeDependencies(a)->empty());
    info.NewGlobalVertex({VxmNodeVertex(a, 1), VxmNodeVertex(b, 3)});
    EXPECT_EQ(*info.FindNodeDependencies(a), VxmBorderInfo::NodeIdSet{b});
    EXPECT_EQ(*info.FindNodeDependencies(b), VxmBorderInfo::NodeIdSet{a});
    // (a, 1) now carries number 1; number 0 still lists it.
    EXPECT_EQ(info.FindVertexDependencies(a, 1)->size(), 2u);
    EXPECT_TRUE(info.FindLocalVertices(0)->count(VxmNodeVertex(a, 1)));
    EXPECT_EQ(info.FindNodeDependencies(LMUUID()), nullptr);
    EXPECT_EQ(info.FindVertexDependencies(LMUUID(), 0), nullptr);
}

TEST(VxmBorderInfo, RemoveNodeDropsItsVerticesAndEmptiedPoints)
{
    ThreeNodes s;
    EXPECT_FALSE(s.info.RemoveNode(LMUUID()));
    EXPECT_TRUE(s.info.RemoveNode(s.a));
    EXPECT_FALSE(s.info.RemoveNode(s.a));
    EXPECT_EQ(s.info.FindNodeDependencies(s.a), nullptr);
    // Points shared with b keep b's vertex alone; b still names a.
    EXPECT_EQ(*s.info.FindLocalVertices(0), VxmBorderInfo::NodeVertexSet{VxmNodeVertex(s.b, 7)});
    EXPECT_TRUE(s.info.FindNodeDependencies(s.b)->count(s.a));
    s.info.RemoveNode(s.b);
    EXPECT_EQ(s.info.FindLocalVertices(0), nullptr);
    EXPECT_EQ(*s.info.FindLocalVertices(2), VxmBorderInfo::NodeVertexSet{VxmNodeVertex(s.c, 2)});
}

TEST(VxmBorderInfo, HandlesShareOneStateAndLookupsAreSnapshots)
{
    const VxmBorderInfo first;
    VxmBorderInfo second(first);
    VxmBorderInfo third;
    third = first;
    const LMUUID a, b;
    first.NewGlobalVertex({VxmNodeVertex(a, 0), VxmNodeVertex(b, 0)});
    const auto snapshot = second.FindVertexDependencies(a, 0);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->size(), 2u);
    third.RemoveNode(a);
    third.Clear();
    EXPECT_EQ(snapshot->size(), 2u) << "what a lookup handed out outlives later changes";
    EXPECT_FALSE(second.HasDependency(b, 0));
}

TEST(VxmBorderInfo, GoldenBytesOfASingleNode)
{
    const VxmBorderInfo info;
    EXPECT_EQ(bytesOf(info), std::string("^10OFNIB\0", 9)) << "uninitialised: magic and a zero byte";
    const LMUUID a = idFromByte(1);
    info.NewGlobalVertex({VxmNodeVertex(a, 5)});
    EXPECT_EQ(bytesOf(info).size(), 9u) << "tables are stored only when initialised";
    info.SetInitialized(true);

    std::string id;
    for (int i = 1; i <= 16; ++i)
        id += static_cast<char>(i);
    const std::string expected = std::string("^10OFNIB\x01", 9) +
                                 std::string("\x01\0\0\0", 4) + id +                 // 1 node
                                 std::string("\x01\0\0\0", 4) +                      // 1 local pair
                                 std::string("\x05\0\0\0", 4) + std::string(8, '\0') + // 5 -> 0
                                 std::string("\0\0\0\0", 4) +                        // no dependencies
                                 std::string("\x01\0\0\0", 4) +                      // 1 global vertex
                                 std::string(8, '\0') +                               // number 0
                                 std::string("\x01\0\0\0", 4) + id + std::string("\x05\0\0\0", 4) +
                                 std::string("\x01\0\0\0\0\0\0\0", 8); // next number 1
    EXPECT_EQ(bytesOf(info), expected);

    const VxmBorderInfo emptyInitialised;
    emptyInitialised.SetInitialized(true);
    EXPECT_EQ(bytesOf(emptyInitialised).size(), 25u);
}

TEST(VxmBorderInfo, StreamRoundTripRebuildsTablesCounterAndFlag)
{
    const ThreeNodes source;
    std::istringstream in(bytesOf(source.info));
    const VxmBorderInfo loaded;
    loaded.read(in);
    EXPECT_FALSE(in.fail());
    expectSameState(loaded, source);
}

TEST(VxmBorderInfo, WrongMagicConsumesEightBytesAndChangesNothing)
{
    const ThreeNodes s;
    std::istringstream in(std::string("^10OFNIX\x01rest", 13));
    s.info.read(in);
    EXPECT_EQ(in.tellg(), 8);
    EXPECT_TRUE(s.info.IsInitialized());
    EXPECT_TRUE(s.info.FindLocalVertices(2));
}

TEST(VxmBorderInfo, ReadMergesAndAnUninitialisedStreamOnlyClearsTheFlag)
{
    const ThreeNodes source;
    const VxmBorderInfo target;
    const LMUUID other;
    target.NewGlobalVertex({VxmNodeVertex(other, 1)});
    std::istringstream in(bytesOf(source.info));
    target.read(in);
    EXPECT_TRUE(target.HasDependency(other, 1)) << "entries not in the stream stay";
    EXPECT_TRUE(target.HasDependency(source.c, 2));

    std::istringstream uninitialised(std::string("^10OFNIB\0", 9));
    target.read(uninitialised);
    EXPECT_FALSE(target.IsInitialized());
    EXPECT_TRUE(target.HasDependency(source.c, 2));
}

TEST(VxmBorderInfo, TruncatedOrCorruptStreamsNeverClaimACompleteState)
{
    const ThreeNodes source;
    const std::string bytes = bytesOf(source.info);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        std::istringstream in(bytes.substr(0, length));
        const VxmBorderInfo target;
        target.read(in);
        EXPECT_FALSE(target.IsInitialized()) << "cut at " << length;
        if (length > 9) {
            EXPECT_TRUE(in.fail()) << "cut at " << length;
        }
    }
    // A node count far beyond the bytes present is refused before any loop.
    std::string corrupt = bytes;
    corrupt[9] = '\xff';
    corrupt[10] = '\xff';
    corrupt[11] = '\xff';
    corrupt[12] = '\x7f';
    std::istringstream in(corrupt);
    const VxmBorderInfo target;
    target.read(in);
    EXPECT_TRUE(in.fail());
    EXPECT_FALSE(target.IsInitialized());
    EXPECT_EQ(target.FindNodeDependencies(source.a), nullptr);
}

TEST(VxmBorderInfo, ConcurrentBuildersGetDistinctNumbers)
{
    const VxmBorderInfo info;
    const LMUUID a, b;
    constexpr int points = 2000;
    std::vector<std::int64_t> numbers(points);
    tbb::parallel_for(0, points, [&](int i) {
        numbers[static_cast<std::size_t>(i)] =
            info.NewGlobalVertex({VxmNodeVertex(a, i), VxmNodeVertex(b, i + points)});
        info.FindVertexDependencies(a, i); // lookups interleave with writers
    });
    std::sort(numbers.begin(), numbers.end());
    for (int i = 0; i < points; ++i)
        ASSERT_EQ(numbers[static_cast<std::size_t>(i)], i);
    for (int i = 0; i < points; i += 111)
        EXPECT_EQ(info.FindVertexDependencies(b, i + points)->size(), 2u);
}

TEST(OctreeStreamOperators, EncodingsRoundTripAndRefuseOversizedCounts)
{
    const LMUUID id = idFromByte(0x40);
    OctreeCellAdress cell;
    for (int code : {1, 8, 3})
        cell.push_back(static_cast<std::uint8_t>(code));
    const OctreeCellVertexIndex vertex(OctreeNodeAddress(cell, id), 0xABCDu);

    std::ostringstream out;
    out << vertex;
    const std::string bytes = out.str();
    ASSERT_EQ(bytes.size(), 24u + 3u);
    EXPECT_EQ(bytes.substr(0, 7), std::string("\x03\0\0\0\x01\x08\x03", 7));
    EXPECT_EQ(bytes.substr(23), std::string("\xCD\xAB\0\0", 4));

    std::istringstream in(bytes);
    OctreeCellVertexIndex read;
    in >> read;
    EXPECT_TRUE(read == vertex);

    // A count past the end of the bytes leaves the address empty and fails.
    std::istringstream oversized(std::string("\x10\0\0\0\x01\x02", 6));
    OctreeCellAdress target = cell;
    oversized >> target;
    EXPECT_TRUE(oversized.fail());
    EXPECT_EQ(target.size(), 0u);

    std::istringstream negative(std::string("\xff\xff\xff\xff", 4));
    negative >> target;
    EXPECT_FALSE(negative.fail());
    EXPECT_EQ(target.size(), 0u);
}

TEST(VxmBorderInfo, FlippedBytesGiveAnErrorOrAStateThatRoundTrips)
{
    const ThreeNodes source;
    const std::string bytes = bytesOf(source.info);
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string damaged = bytes;
        damaged[at] = static_cast<char>(damaged[at] ^ 0xA5);
        std::istringstream in(damaged);
        const VxmBorderInfo target;
        target.read(in);
        if (!target.IsInitialized())
            continue;
        std::istringstream again(bytesOf(target));
        const VxmBorderInfo copy;
        copy.read(again);
        EXPECT_TRUE(copy.IsInitialized()) << "byte " << at;
        EXPECT_EQ(bytesOf(copy).size(), bytesOf(target).size()) << "byte " << at;
    }
}
