#include "common/objects/OctreeCellAdress.h"
#include "common/objects/OctreeCellVertexIndex.h"
#include "common/objects/OctreeNodeAddress.h"
#include "common/objects/VxmNodeVertex.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace Morvik::Objects;
using Norvel::Esmira::Common::LMUUID;

namespace {

OctreeCellAdress cellOf(std::initializer_list<int> codes)
{
    OctreeCellAdress address;
    for (int code : codes)
        address.push_back(static_cast<std::uint8_t>(code));
    return address;
}

std::vector<int> codesOf(const OctreeCellAdress& address)
{
    std::vector<int> codes;
    for (std::uint64_t i = 0; i < address.size(); ++i)
        codes.push_back(address.at(static_cast<std::int32_t>(i)));
    return codes;
}

} // namespace

struct DecimalCase {
    std::int64_t value;
    std::vector<int> codes;
    std::int64_t backToDecimal;
};

class OctreeCellDecimal : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(OctreeCellDecimal, BuildsCodesFromDigitsAndConvertsBack)
{
    const auto& c = GetParam();
    const OctreeCellAdress address(c.value);
    EXPECT_EQ(codesOf(address), c.codes);
    EXPECT_EQ(static_cast<std::int64_t>(address), c.backToDecimal);
}

INSTANTIATE_TEST_SUITE_P(Values, OctreeCellDecimal,
                         ::testing::Values(DecimalCase{1234, {1, 2, 3, 4}, 1234}, DecimalCase{0, {}, 0},
                                           DecimalCase{-5, {}, 0}, DecimalCase{1294, {}, 0},
                                           DecimalCase{1034, {1, 0, 3, 4}, 1034}));

TEST(OctreeCellAdress, DecimalValueCoversNineteenCodesOnly)
{
    OctreeCellAdress address;
    for (int i = 0; i < 19; ++i)
        address.push_back(8);
    EXPECT_EQ(static_cast<std::int64_t>(address), 8888888888888888888LL);
    address.push_back(8);
    EXPECT_EQ(static_cast<std::int64_t>(address), -1);
}

TEST(OctreeCellAdress, OrdersByDepthThenCodes)
{
    EXPECT_TRUE(cellOf({8}) < cellOf({1, 1}));
    EXPECT_TRUE(cellOf({1, 2}) < cellOf({1, 3}));
    EXPECT_FALSE(cellOf({2}) < cellOf({2}));
    EXPECT_FALSE(cellOf({1, 3}) < cellOf({1, 2}));
}

struct NeighborCase {
    std::vector<int> from;
    ECellFaceDir direction;
    std::vector<int> to;
};

class OctreeCellNeighbor : public ::testing::TestWithParam<NeighborCase> {};

TEST_P(OctreeCellNeighbor, StepsAcrossTheFace)
{
    const auto& c = GetParam();
    OctreeCellAdress from;
    for (int code : c.from)
        from.push_back(static_cast<std::uint8_t>(code));
    EXPECT_EQ(codesOf(from.neighbor(c.direction)), c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, OctreeCellNeighbor,
    ::testing::Values(NeighborCase{{1}, PositiveX, {3}}, NeighborCase{{1}, NegativeX, {1}},
                      NeighborCase{{3, 1}, NegativeX, {1, 3}}, NeighborCase{{1, 3}, PositiveX, {3, 1}},
                      NeighborCase{{5}, PositiveY, {1}}, NeighborCase{{1}, NegativeY, {5}},
                      NeighborCase{{1}, PositiveZ, {2}}, NeighborCase{{2}, PositiveZ, {2}},
                      NeighborCase{{1, 0}, PositiveX, {1, 255}}));

TEST(OctreeCellAdress, NeighborsAreSymmetric)
{
    // For every child code and every face whose neighbour lies inside the
    // root, going there and back returns the start.
    const ECellFaceDir opposite[] = {NegativeX, PositiveX, NegativeY, PositiveY, NegativeZ, PositiveZ};
    for (int code = 1; code <= 8; ++code) {
        for (int d = 0; d < 6; ++d) {
            const OctreeCellAdress start = cellOf({4, code});
            const OctreeCellAdress there = start.neighbor(static_cast<ECellFaceDir>(d));
            if (there == start)
                continue; // outside the root cell
            EXPECT_EQ(codesOf(there.neighbor(opposite[d])), codesOf(start)) << code << " dir " << d;
        }
    }
}

TEST(OctreeCellAdress, EditingMembers)
{
    OctreeCellAdress address = cellOf({1, 2, 3});
    address.removeFromFront(4);
    EXPECT_EQ(codesOf(address), (std::vector<int>{1, 2, 3}));
    address.removeFromFront(2);
    EXPECT_EQ(codesOf(address), (std::vector<int>{3}));
    address.resize(3);
    EXPECT_EQ(codesOf(address), (std::vector<int>{3, 0, 0}));
    address.clear();
    address.pop_back();
    EXPECT_EQ(address.size(), 0u);

    std::uint8_t code = 77;
    const OctreeCellAdress deep = cellOf({1, 2, 3});
    EXPECT_TRUE(deep.getNextChildcode(cellOf({5}), code));
    EXPECT_EQ(code, 2);
    code = 77;
    EXPECT_FALSE(deep.getNextChildcode(deep, code));
    EXPECT_EQ(code, 77);
}

TEST(OctreeCellAdress, CopiesNeverShareCodes)
{
    const OctreeCellAdress original = cellOf({1, 2});
    OctreeCellAdress copy(original);
    copy.push_back(3);
    EXPECT_EQ(original.size(), 2u);
    OctreeCellAdress assigned;
    assigned = original;
    assigned.pop_back();
    EXPECT_EQ(original.size(), 2u);
    const OctreeCellAdress& self = assigned;
    assigned = self;
    EXPECT_EQ(codesOf(assigned), (std::vector<int>{1}));
}

TEST(OctreeCellAdress, DecimalArithmeticFindsNeighbourCells)
{
    const OctreeCellAdress cell = cellOf({1, 1});
    const OctreeCellAdress right = cell.neighbor(PositiveX);
    const std::int64_t delta = right - cell;
    EXPECT_EQ(codesOf(cell + delta), codesOf(right));
    EXPECT_EQ(codesOf(right - delta), codesOf(cell));
}

TEST(OctreeNodeAddress, DefaultIsRootAndNilAndOrderingIsStrict)
{
    const OctreeNodeAddress root;
    EXPECT_EQ(root.cell.size(), 0u);
    EXPECT_EQ(root.id, LMUUID::nil_uuid());

    const LMUUID a = LMUUID::nil_uuid();
    const LMUUID b;
    const OctreeNodeAddress shallow(cellOf({8}), b);
    const OctreeNodeAddress deep(cellOf({1, 1}), a);
    EXPECT_TRUE(shallow < deep);
    EXPECT_FALSE(deep < shallow);
    EXPECT_TRUE(deep > shallow);
    const OctreeNodeAddress sameCellLowId(cellOf({2}), a);
    const OctreeNodeAddress sameCellHighId(cellOf({2}), b);
    EXPECT_TRUE(sameCellLowId < sameCellHighId);
    EXPECT_TRUE(sameCellHighId > sameCellLowId);
    EXPECT_FALSE(sameCellLowId > sameCellLowId);
    EXPECT_FALSE(sameCellLowId < sameCellLowId);
}

TEST(OctreeCellVertexIndex, OrdersByAddressThenIndexAndWorksAsSetKey)
{
    const LMUUID id;
    const OctreeNodeAddress address(cellOf({1}), id);
    std::set<OctreeCellVertexIndex> vertices;
    vertices.insert(OctreeCellVertexIndex(address, 5));
    vertices.insert(OctreeCellVertexIndex(address, 2));
    vertices.insert(OctreeCellVertexIndex(address, 5));
    ASSERT_EQ(vertices.size(), 2u);
    EXPECT_EQ(vertices.begin()->index, 2u);
    EXPECT_TRUE(OctreeCellVertexIndex(address, 1) != OctreeCellVertexIndex(address, 2));
}

TEST(VxmNodeVertex, DefaultGetsFreshIdAndNegativeIndicesOrderFirst)
{
    const VxmNodeVertex a;
    const VxmNodeVertex b;
    EXPECT_NE(a.node, b.node);
    EXPECT_NE(a.node, LMUUID::nil_uuid());
    const LMUUID id;
    EXPECT_TRUE(VxmNodeVertex(id, -1) < VxmNodeVertex(id, 0));
    EXPECT_FALSE(VxmNodeVertex(id, 0) < VxmNodeVertex(id, -1));
    EXPECT_EQ(VxmNodeVertex(id, 3), VxmNodeVertex(id, 3));
}
