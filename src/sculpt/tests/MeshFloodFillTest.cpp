// Flood fills over triangles, vertices and edges, region fills, the
// complement, and the flag bits they borrow.
#include "sculpt/libgeometry/base/BitSet.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "support/AssertCapture.h"
#include "support/MeshConsistency.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using gsk::VFTriangleMesh;
namespace MIU = gsk::MeshIndexUtil;

namespace {

constexpr unsigned kInvalid = gsk::IMesh::InvalidID;

std::set<unsigned> AsSet(const std::vector<unsigned>& v) { return {v.begin(), v.end()}; }

bool AllDistinct(const std::vector<unsigned>& v) { return AsSet(v).size() == v.size(); }

// A 4 x 4 grid whose left two quad columns carry group 1 and right two
// group 2, and a separate triangle of group 1.
void GroupedGridWithIsland(VFTriangleMesh& m)
{
    meshfix::Grid(m, 4);
    for (unsigned t : m.Triangles()) {
        const unsigned quadColumn = (t / 2) % 4;
        m.SetTriangleGroup(t, quadColumn < 2 ? 1 : 2);
    }
    const unsigned a = m.AppendVertex(gsk::Vector3f(10, 0, 0));
    const unsigned b = m.AppendVertex(gsk::Vector3f(11, 0, 0));
    const unsigned c = m.AppendVertex(gsk::Vector3f(10, 1, 0));
    m.AppendTriangle(a, b, c, 1, kInvalid);
}

class AcceptNone : public gsk::PairValidityFunction<unsigned int> {
public:
    bool IsValid(const unsigned int&, const unsigned int&) override { return false; }
};

class AcceptAll : public gsk::PairValidityFunction<unsigned int> {
public:
    bool IsValid(const unsigned int&, const unsigned int&) override { return true; }
};

class RejectOne : public gsk::ValidityFunction<unsigned int> {
public:
    explicit RejectOne(unsigned id) : m_id(id) {}
    bool IsValid(const unsigned int& id) override { return id != m_id; }

private:
    unsigned m_id;
};

// The flood bits are free again after each call.
void ExpectBitsReleased(VFTriangleMesh& m)
{
    EXPECT_TRUE(m.ReserveTriangleFlagBit(8));
    EXPECT_TRUE(m.ReserveTriangleFlagBit(9));
    EXPECT_TRUE(m.ReserveVertexFlagBit(8));
    m.ReleaseTriangleFlagBit(8);
    m.ReleaseTriangleFlagBit(9);
    m.ReleaseVertexFlagBit(8);
}

} // namespace

TEST(FloodFillTriangles, ReachesTheSeedsComponentOnceEachSeedFirst)
{
    VFTriangleMesh m;
    meshfix::Tetrahedron(m);
    meshfix::addVertices(m, {{5, 5, 5}, {6, 5, 5}, {5, 6, 5}});
    m.AppendTriangle(4, 5, 6);
    std::vector<unsigned> out{99};
    MIU::FloodFillTriangles(m, 2, out);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0], 99u); // appended, not cleared
    EXPECT_EQ(out[1], 2u);
    EXPECT_EQ(AsSet(out), (std::set<unsigned>{0, 1, 2, 3, 99}));
    ExpectBitsReleased(m);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(m));
}

TEST(FloodFillTriangles, GroupFilterGivesTheConnectedPartOfTheGroup)
{
    VFTriangleMesh m;
    GroupedGridWithIsland(m);
    gsk::SameGroupValidityFunction sameGroup(&m);
    std::vector<unsigned> out;
    MIU::FloodFillTriangles(m, 0, out, &sameGroup);
    std::set<unsigned> expected;
    for (unsigned t = 0; t < 32; ++t)
        if ((t / 2) % 4 < 2)
            expected.insert(t);
    EXPECT_EQ(AsSet(out), expected); // the island of group 1 is not reached
    EXPECT_TRUE(AllDistinct(out));

    AcceptNone none;
    std::vector<unsigned> alone;
    MIU::FloodFillTriangles(m, 5, alone, &none);
    EXPECT_EQ(alone, std::vector<unsigned>{5});
}

TEST(FloodFillTriangles, ABitAlreadyTakenIsReportedAndTheFillStillRuns)
{
    VFTriangleMesh m;
    meshfix::Tetrahedron(m);
    ASSERT_TRUE(m.ReserveTriangleFlagBit(8));
    AssertCapture capture;
    std::vector<unsigned> out;
    MIU::FloodFillTriangles(m, 0, out);
    EXPECT_TRUE(capture.contains("bAllocatedBit"));
    EXPECT_EQ(AsSet(out), (std::set<unsigned>{0, 1, 2, 3}));
}

TEST(FloodFillInRegion, KeepsTheRegionPartConnectedToTheSeeds)
{
    // Grid triangles: quad (row i, column j) holds 2(4i + j) and 2(4i + j) + 1.
    const std::vector<unsigned> leftPatch{0, 1, 8, 9};     // column 0, rows 0 and 1
    const std::vector<unsigned> rightPatch{6, 7, 14, 15}; // column 3, rows 0 and 1
    std::vector<unsigned> twoPatches = leftPatch;
    twoPatches.insert(twoPatches.end(), rightPatch.begin(), rightPatch.end());
    const std::vector<unsigned> strip{0, 1, 2, 3, 4, 5}; // row 0, columns 0 to 2

    struct Case {
        const char* name;
        std::vector<unsigned> region;
        std::vector<unsigned> seeds;
        unsigned rejected;
        std::set<unsigned> expected;
    };
    const Case cases[] = {
        {"one-triangle region stays", {4}, {0}, kInvalid, {4}},
        {"no seeds leave the region", twoPatches, {}, kInvalid, AsSet(twoPatches)},
        {"seed in one of two patches", twoPatches, {8}, kInvalid, AsSet(leftPatch)},
        {"rejected middle still passes the fill on", strip, {0}, 2, {0, 1, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VFTriangleMesh m;
        meshfix::Grid(m, 4);
        std::vector<unsigned> region = c.region;
        RejectOne filter(c.rejected);
        MIU::FloodFillInRegion(m, region, c.seeds, &filter);
        EXPECT_EQ(AsSet(region), c.expected);
        EXPECT_TRUE(AllDistinct(region));
        ExpectBitsReleased(m);
    }

    VFTriangleMesh m;
    meshfix::Grid(m, 4);
    std::vector<unsigned> region = twoPatches;
    MIU::FloodFillInRegion(m, region, kInvalid);
    EXPECT_EQ(region, twoPatches);
}

TEST(FloodFillVertices, FollowsEdgesWhereThePairFilterAllows)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 4);
    std::vector<unsigned> all;
    MIU::FloodFillVertices(m, 12, all);
    EXPECT_EQ(all.front(), 12u);
    EXPECT_EQ(all.size(), 25u);
    EXPECT_TRUE(AllDistinct(all));

    // Only steps into the first column (x = 0).
    struct FirstColumn : gsk::PairValidityFunction<unsigned int> {
        bool IsValid(const unsigned int&, const unsigned int& w) override { return w % 5 == 0; }
    } firstColumn;
    std::vector<unsigned> column;
    MIU::FloodFillVertices(m, 0, column, &firstColumn);
    EXPECT_EQ(AsSet(column), (std::set<unsigned>{0, 5, 10, 15, 20}));
    ExpectBitsReleased(m);
}

TEST(FloodFillEdges, FollowsTheBoundaryLoopOfAnOpenMesh)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 4);
    struct BoundaryOnly : gsk::ValidityFunction<unsigned int> {
        const VFTriangleMesh* mesh;
        bool IsValid(const unsigned int& e) override { return mesh->IsBoundaryEdge(e); }
    } boundary;
    boundary.mesh = &m;
    const unsigned seed = m.FindEdge(0, 1);
    std::vector<unsigned> loop;
    MIU::FloodFillEdges(m, seed, loop, static_cast<gsk::ValidityFunction<unsigned int>*>(&boundary));
    EXPECT_EQ(loop.front(), seed);
    EXPECT_EQ(loop.size(), 16u);
    EXPECT_TRUE(AllDistinct(loop));
    for (unsigned e : loop)
        EXPECT_TRUE(m.IsBoundaryEdge(e)) << e;

    // Without a filter every edge of the connected mesh is reached.
    std::vector<unsigned> every;
    MIU::FloodFillEdges(m, seed, every, static_cast<gsk::ValidityFunction<unsigned int>*>(nullptr));
    EXPECT_EQ(every.size(), m.GetEdgeCount());
}

TEST(ComplementTriangles, AppendsTheUsedTrianglesNotListedAscending)
{
    VFTriangleMesh m;
    meshfix::Fan(m);
    m.RemoveTriangle(3);
    const struct {
        std::vector<unsigned> listed;
        std::vector<unsigned> expected;
    } cases[] = {
        {{}, {0, 1, 2, 4, 5}},
        {{0, 1, 2, 4, 5}, {}},
        {{4, 0}, {1, 2, 5}},
    };
    for (const auto& c : cases) {
        std::vector<unsigned> out;
        MIU::ComplementTriangles(m, c.listed, out);
        EXPECT_EQ(out, c.expected);
    }
    ExpectBitsReleased(m);
}

TEST(VisitConnectedTriangles, VisitsEachOtherTriangleOnceAndRemembersInTheCallersBits)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 4);
    gsk::BitSet visited(m.GetMaxTriangleID());
    AcceptAll all;
    visited.Set(0);
    std::vector<unsigned> seen;
    MIU::VisitConnectedTriangles(0, m, visited, all, [&](unsigned t) { seen.push_back(t); });
    EXPECT_EQ(seen.size(), 31u);
    EXPECT_TRUE(AllDistinct(seen));
    EXPECT_EQ(AsSet(seen).count(0), 0u);

    seen.clear();
    MIU::VisitConnectedTriangles(17, m, visited, all, [&](unsigned t) { seen.push_back(t); });
    EXPECT_TRUE(seen.empty());
}
