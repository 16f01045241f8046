// Region-of-interest boundaries: loop classification against the mesh
// boundary, face groups along the loops, sub-mesh cut vertices, the band
// around a region, non-manifold edge paths and the separation of an edit
// region along its loops. Grids put triangles 2 (i n + j) and 2 (i n + j) + 1
// in the quad of row i, column j; vertex (x, y) is y (n + 1) + x.
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshSubMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/ROIBoundaryQueries.h"
#include "support/AssertCapture.h"
#include "support/MeshConsistency.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using gsk::ROIBoundaryLoop;
using gsk::Vector3f;
using gsk::VFTriangleMesh;
using Loops = std::vector<std::vector<unsigned>>;
using Set = std::set<unsigned>;

namespace {

Set Block(unsigned n, unsigned r0, unsigned r1, unsigned c0, unsigned c1)
{
    Set s;
    for (unsigned r = r0; r < r1; ++r)
        for (unsigned c = c0; c < c1; ++c) {
            s.insert(2 * (r * n + c));
            s.insert(2 * (r * n + c) + 1);
        }
    return s;
}

Set AllTriangles(const VFTriangleMesh& m)
{
    Set s;
    for (unsigned t : m.Triangles())
        s.insert(t);
    return s;
}

} // namespace

TEST(ROIBoundaryLoops, ClassificationAgainstTheMeshBoundary)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 6);
    const struct {
        const char* name;
        Set roi;
        bool hasBoundaryEdge, touchesBoundary, hasInteriorEdge, isMeshBoundary;
        std::size_t onBoundaryBits;
    } cases[] = {
        {"disc inside the mesh", Block(6, 2, 4, 2, 4), false, false, true, false, 0},
        // Rows 0..1: the bottom side and both short sides run along the mesh
        // boundary (11 of the loop's 16 vertices); the top side is interior.
        {"reaching the mesh boundary", Block(6, 0, 2, 0, 6), true, true, true, false, 11},
        {"the whole open mesh", Block(6, 0, 6, 0, 6), true, true, false, true, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ROIBoundaryLoop> loops;
        ASSERT_TRUE(MeshUtils::FindROIBoundaryLoops(grid, c.roi, loops));
        ASSERT_EQ(loops.size(), 1u);
        const ROIBoundaryLoop& l = loops[0];
        EXPECT_EQ(l.bHasBoundaryEdge, c.hasBoundaryEdge);
        EXPECT_EQ(l.bTouchesBoundary, c.touchesBoundary);
        EXPECT_EQ(l.bHasInteriorEdge, c.hasInteriorEdge);
        EXPECT_EQ(l.bIsMeshBoundary, c.isMeshBoundary);
        EXPECT_TRUE(l.bIsSimple);
        ASSERT_EQ(l.vOnBoundary.size(), l.vLoop.size());
        EXPECT_EQ(std::size_t(std::count(l.vOnBoundary.begin(), l.vOnBoundary.end(), true)), c.onBoundaryBits);
        for (std::size_t j = 0; j < l.vLoop.size(); ++j)
            if (l.vOnBoundary[j])
                EXPECT_TRUE(grid.IsBoundaryVertex(l.vLoop[j])) << j;
    }

    VFTriangleMesh closed;
    meshfix::Tetrahedron(closed);
    std::vector<ROIBoundaryLoop> none(3);
    EXPECT_TRUE(MeshUtils::FindROIBoundaryLoops(closed, AllTriangles(closed), none));
    EXPECT_TRUE(none.empty());
}

TEST(ROIBoundaryLoops, AVertexSharedByTwoLoopsMakesTheLaterOneNotSimple)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 6);
    // Quads (1, 1) and (2, 2) touch at vertex (2, 2) = 16 only.
    Set roi = Block(6, 1, 2, 1, 2);
    for (unsigned t : Block(6, 2, 3, 2, 3))
        roi.insert(t);
    std::vector<ROIBoundaryLoop> loops;
    ASSERT_TRUE(MeshUtils::FindROIBoundaryLoops(grid, roi, loops));
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_TRUE(loops[0].bIsSimple);
    EXPECT_FALSE(loops[1].bIsSimple);
    for (const ROIBoundaryLoop& l : loops)
        EXPECT_TRUE(std::count(l.vLoop.begin(), l.vLoop.end(), 16u) == 1);
}

TEST(ROIBoundaryLoops, AnotherHolderOfTheVertexBitKeepsItsMarks)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 6);
    const unsigned kBit = 8;
    ASSERT_TRUE(grid.ReserveVertexFlagBit(kBit));
    for (unsigned v : grid.Vertices())
        grid.SetVertexFlags(v, grid.GetVertexFlags(v) | (v % 2 ? (1u << kBit) : 0u));
    std::vector<ROIBoundaryLoop> loops;
    {
        AssertCapture capture;
        ASSERT_TRUE(MeshUtils::FindROIBoundaryLoops(grid, Block(6, 2, 4, 2, 4), loops));
        EXPECT_TRUE(capture.contains("bAllocatedBit1"));
    }
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_TRUE(loops[0].bIsSimple);
    for (unsigned v : grid.Vertices())
        EXPECT_EQ((grid.GetVertexFlags(v) >> kBit) & 1u, v % 2) << v;
    grid.ReleaseVertexFlagBit(kBit);
}

TEST(ROIBoundaryLoops, GroupsOnEitherSideOfTheLoops)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 6);
    const Set roi = Block(6, 2, 4, 2, 4);
    for (unsigned t : grid.Triangles())
        grid.SetTriangleGroup(t, roi.count(t) ? 3 : 1);
    Loops loops;
    ASSERT_TRUE(MeshUtils::FindROIBoundaryLoops(grid, roi, loops));
    for (bool bInside : {true, false}) {
        std::vector<std::vector<MeshUtils::GroupPair>> groups;
        MeshUtils::GetBoundaryLoopGroupIDs(loops, grid, roi, groups, bInside);
        ASSERT_EQ(groups.size(), 1u);
        ASSERT_EQ(groups[0].size(), loops[0].size());
        for (const auto& g : groups[0]) {
            EXPECT_EQ(g.first, bInside ? 3u : 1u);
            EXPECT_EQ(g.second, gsk::IMesh::InvalidID);
        }
    }
}

TEST(ROIBoundaryLoops, SubMeshCutVerticesAndBoundaryMap)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 4);
    // Rows 0..1: cut along y = 2, vertices 10..14 of the grid.
    std::vector<unsigned> vTriangles(16);
    for (unsigned t = 0; t < 16; ++t)
        vTriangles[t] = t;
    VFTriangleMesh sub;
    gsk::IDMap vertexMap, triangleMap;
    MeshUtils::GetSubMesh(grid, sub, vTriangles, &vertexMap, &triangleMap, false);
    std::set<unsigned> cut;
    MeshUtils::FindSubMeshCutVertices(grid, sub, triangleMap, vertexMap, cut);
    std::set<unsigned> expected;
    for (unsigned v = 10; v <= 14; ++v)
        expected.insert(vertexMap.GetMapping(v));
    EXPECT_EQ(cut, expected);

    gsk::IDMap boundaryMap;
    MeshUtils::GetBoundaryVertexMap(grid, sub, vertexMap, boundaryMap);
    for (unsigned v : sub.Vertices()) {
        const unsigned mapped = boundaryMap.GetMapping(v);
        if (sub.IsBoundaryVertex(v))
            EXPECT_EQ(mapped, vertexMap.GetInverseMapping(v)) << v;
        else
            EXPECT_EQ(mapped, gsk::IMesh::InvalidID) << v;
    }
}

TEST(ROIBoundaryLoops, FrontRingAroundARegion)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 8);
    const Set roi = Block(8, 3, 5, 3, 5);
    std::vector<unsigned> vBorder;
    for (unsigned y = 3; y <= 5; ++y)
        for (unsigned x = 3; x <= 5; ++x)
            if (x != 4 || y != 4)
                vBorder.push_back(y * 9 + x);

    std::vector<unsigned> vFront, vInner, vOuter;
    MeshUtils::GetROIFrontRing(grid, roi, vFront, 1, &vInner, &vOuter);
    Set front(vFront.begin(), vFront.end());
    EXPECT_TRUE(std::is_sorted(vFront.begin(), vFront.end()));
    for (unsigned t : front)
        EXPECT_FALSE(roi.count(t)) << t;
    EXPECT_TRUE(front.count(2 * (2 * 8 + 3) + 1)); // across the bottom edge
    EXPECT_TRUE(front.count(2 * (1 * 8 + 3)));     // one ring further out
    EXPECT_FALSE(front.count(0));
    std::sort(vInner.begin(), vInner.end());
    EXPECT_EQ(vInner, vBorder);
    EXPECT_FALSE(vOuter.empty());
    for (unsigned v : vOuter)
        EXPECT_EQ(std::count(vBorder.begin(), vBorder.end(), v), 0) << v;

    // Without rings the band is only the triangles across the region's
    // edges; border vertices with triangles beyond it are still listed, and
    // reported.
    vFront.clear();
    vInner.clear();
    AssertCapture capture;
    MeshUtils::GetROIFrontRing(grid, roi, vFront, 0, &vInner, nullptr);
    EXPECT_EQ(vFront.size(), 8u);
    std::sort(vInner.begin(), vInner.end());
    EXPECT_EQ(vInner, vBorder);
    EXPECT_TRUE(capture.contains("! (bIsBoundary && bIsFront)") || capture.contains("!(bIsBoundary && bIsFront)"));
}

namespace {

// Three sheets meeting along the chain of vertices 0..nChain-1 (closed into
// a ring when bClosed); sheet s is a strip to its own copy of the chain.
void Sheets(VFTriangleMesh& m, unsigned nChain, bool bClosed)
{
    auto chainPoint = [&](unsigned i) {
        if (!bClosed)
            return Vector3f(float(i), 0, 0);
        const float a = float(i) * 6.2831853f / float(nChain);
        return Vector3f(2 * std::cos(a), 2 * std::sin(a), 0);
    };
    for (unsigned i = 0; i < nChain; ++i)
        m.AppendVertex(chainPoint(i));
    const Vector3f offsets[3] = {{0, 0, 1}, {0, 0, -1}, {0, 1, 0.5f}};
    const unsigned nEdges = bClosed ? nChain : nChain - 1;
    for (unsigned s = 0; s < 3; ++s) {
        const unsigned base = m.GetMaxVertexID();
        for (unsigned i = 0; i < nChain; ++i)
            m.AppendVertex(bClosed && s == 2 ? chainPoint(i) * 1.5f : chainPoint(i) + offsets[s]);
        for (unsigned i = 0; i < nEdges; ++i) {
            const unsigned j = (i + 1) % nChain;
            m.AppendTriangle(i, j, base + i, s + 1, gsk::IMesh::InvalidID);
            m.AppendTriangle(j, base + j, base + i, s + 1, gsk::IMesh::InvalidID);
        }
    }
}

} // namespace

TEST(ROIBoundaryLoops, PathsAlongNonManifoldEdges)
{
    const struct {
        const char* name;
        unsigned nChain;
        bool closed;
        std::size_t nPaths;
        std::size_t nPathVertices;
    } cases[] = {
        {"open chain of four edges", 5, false, 1, 5},
        {"closed chain of six edges", 6, true, 1, 6},
        {"a single non-manifold edge", 2, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VFTriangleMesh m;
        Sheets(m, c.nChain, c.closed);
        // The first sheet is the set: each step reads the group of a triangle
        // outside it (sheet 2, group 2).
        Set sheet0;
        for (unsigned t = 0; t < 2 * (c.closed ? c.nChain : c.nChain - 1); ++t)
            sheet0.insert(t);
        Loops paths;
        std::vector<std::vector<MeshUtils::GroupPair>> groups;
        std::vector<bool> closed;
        MeshUtils::FindNonManifoldEdgePaths(m, sheet0, paths, groups, closed);
        ASSERT_EQ(paths.size(), c.nPaths);
        ASSERT_EQ(groups.size(), c.nPaths);
        ASSERT_EQ(closed.size(), c.nPaths);
        if (c.nPaths == 0)
            continue;
        EXPECT_EQ(closed[0], c.closed);
        ASSERT_EQ(paths[0].size(), c.nPathVertices);
        Set seen(paths[0].begin(), paths[0].end());
        EXPECT_EQ(seen.size(), c.nPathVertices); // every chain vertex once
        EXPECT_LT(*seen.rbegin(), c.nChain);
        for (std::size_t k = 0; k + 1 < paths[0].size(); ++k)
            EXPECT_NE(m.FindEdge(paths[0][k], paths[0][k + 1]), gsk::IMesh::InvalidID) << k;
        ASSERT_EQ(groups[0].size(), c.closed ? c.nChain : c.nChain - 1);
        for (const auto& g : groups[0])
            EXPECT_EQ(g.first, 2u);
    }
}

TEST(ROIBoundaryLoops, SeparatingAnEditRegionAlongItsLoop)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 4);
    const Set roi = Block(4, 1, 3, 1, 3);
    Loops outer;
    ASSERT_TRUE(MeshUtils::FindROIBoundaryLoops(grid, roi, outer));
    ASSERT_EQ(outer.size(), 1u);

    gsk::ROIEditRegion region;
    region.m_pSourceMesh = &grid;
    region.m_pROI = &roi;
    region.m_pEditMesh = &grid;
    region.m_pOuterLoops = &outer;
    const std::vector<bool> allSet{true};
    region.m_pLoopFlags = &allSet;
    Loops separated;
    gsk::IDMap vertexMap;
    EXPECT_FALSE(region.SeparateLoops(separated, vertexMap)); // nothing to cut
    EXPECT_EQ(grid.GetVertexCount(), 25u);

    const std::vector<bool> open{false};
    region.m_pLoopFlags = &open;
    ASSERT_TRUE(region.SeparateLoops(separated, vertexMap));
    ASSERT_EQ(separated.size(), 1u);
    EXPECT_EQ(grid.GetVertexCount(), 25u + 8u);
    for (std::size_t k = 0; k < outer[0].size(); ++k) {
        EXPECT_EQ(separated[0][k], vertexMap.GetMapping(outer[0][k]));
        EXPECT_NE(separated[0][k], outer[0][k]);
    }
    EXPECT_EQ(vertexMap.GetMapping(12), 12u); // the region's centre was not on a loop
    // The region's triangles now use the copies: it is its own piece.
    for (unsigned t : roi)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(std::count(outer[0].begin(), outer[0].end(), grid.GetTriangle(t)[k]), 0) << t;
    Loops loops;
    ASSERT_TRUE(MeshUtils::FindBoundaryLoops(grid, loops));
    EXPECT_EQ(loops.size(), 3u);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(grid));
}
