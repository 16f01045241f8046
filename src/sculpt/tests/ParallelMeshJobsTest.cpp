// Parallel mesh passes: connected components of triangle sets (serial and
// parallel give one answer) and vertex normal estimation, also nested in
// another job.

#include "sculpt/libgeometry/base/ParallelManager.h"
#include "sculpt/libgeometry/image/Image.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MaterialSet.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/ParallelUtilsJobs.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/ParallelUtils.h"
#include "sculpt/libgeometry/mesh_processing/ROIBoundaryLoop.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/AssertCapture.h"
#include "sculpt/tests/support/MeshFixtures.h"
#include "sculpt/tests/support/MeshState.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>

namespace {

using gsk::Vector3f;
using gsk::VFTriangleMesh;
using Components = std::vector<std::vector<unsigned>>;

TEST(ParallelMeshJobs, ComponentsAreTheSameOnEveryManager)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 4);
    VFTriangleMesh bowtie;
    meshfix::BowTie(bowtie);
    VFTriangleMesh fin;
    meshfix::NonManifoldEdge(fin);
    struct Case {
        const char* name;
        const VFTriangleMesh* mesh;
        std::set<unsigned> set;
        Components expected;
    } cases[] = {
        {"empty set", &grid, {}, {}},
        {"one triangle", &grid, {5}, {{5}}},
        {"shared vertex only", &bowtie, {1, 2}, {{1}, {2}}},
        {"non-manifold edge joins all", &fin, {0, 1, 2}, {{0, 1, 2}}},
        // Triangles 1 and 3 are joined only through 0, which is left out.
        {"gap not followed", &grid, {1, 2, 3}, {{1}, {2, 3}}},
        {"two bands", &grid, {0, 1, 2, 3, 16, 17, 18, 19}, {{0, 1, 2, 3}, {16, 17, 18, 19}}},
    };
    for (const Case& c : cases)
        for (std::uint64_t threads : {1u, 4u}) {
            ASSERT_TRUE(ParallelManager::SetNumThreads(threads));
            Components out;
            MeshUtils::FindConnectedComponents(*c.mesh, c.set, out);
            EXPECT_EQ(out, c.expected) << c.name << " on " << threads << " threads";
            EXPECT_TRUE(meshcheck::MeshIsConsistent(*c.mesh));
        }
    ASSERT_TRUE(ParallelManager::SetNumThreads(1));
}

TEST(ParallelMeshJobs, SerialSearchLeavesNoFlagBehind)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 3);
    const std::string sBefore = meshcheck::FullState(grid);
    Components out;
    MeshUtils::FindConnectedComponents(grid, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].size(), 18u);
    EXPECT_EQ(meshcheck::FullState(grid), sBefore);
    EXPECT_TRUE(grid.ReserveTriangleFlagBit(8)) << "the borrowed bit was given back";
    grid.ReleaseTriangleFlagBit(8);
}

class NormalsInBlocksJob : public gsk::ISimpleBlockJob {
public:
    explicit NormalsInBlocksJob(std::vector<VFTriangleMesh>* meshes) : m_meshes(meshes) {}
    std::uint32_t GetNumBlocks() override { return std::uint32_t(m_meshes->size()); }
    gsk::IBlockDataPtr CreateBlockData() override { return nullptr; }
    void ProcessBlock(gsk::IBlockData*, std::uint32_t i) override { ParallelUtils::EstimateNormals(&(*m_meshes)[i]); }
    std::vector<VFTriangleMesh>* m_meshes;
};

TEST(ParallelMeshJobs, NormalsMatchSerialEstimationAlsoWhenNested)
{
    auto bumpyGrid = [] {
        VFTriangleMesh m;
        meshfix::Grid(m, 6);
        for (unsigned v : m.Vertices()) {
            Vector3f p = m.GetVertexRecord(v).vPosition;
            p.Z() = 0.1f * float((v * 7) % 5);
            m.SetVertex(v, p);
        }
        return m;
    };
    VFTriangleMesh reference = bumpyGrid();
    ASSERT_TRUE(ParallelManager::SetNumThreads(1));
    ParallelUtils::EstimateNormals(&reference);
    const std::string sExpected = meshcheck::FullState(reference);

    ASSERT_TRUE(ParallelManager::SetNumThreads(4));
    VFTriangleMesh direct = bumpyGrid();
    ParallelUtils::EstimateNormals(&direct);
    EXPECT_EQ(meshcheck::FullState(direct), sExpected);

    std::vector<VFTriangleMesh> meshes(6, bumpyGrid());
    NormalsInBlocksJob outer(&meshes);
    EXPECT_TRUE(ParallelManager::ExecuteJobs(&outer));
    for (const VFTriangleMesh& m : meshes)
        EXPECT_EQ(meshcheck::FullState(m), sExpected);

    // A subset touches only its vertices.
    VFTriangleMesh subset = bumpyGrid();
    ParallelUtils::EstimateNormalsSubset(&subset, std::vector<unsigned>{10, 11});
    EXPECT_EQ(subset.GetVertexRecord(10).vNormal, reference.GetVertexRecord(10).vNormal);
    EXPECT_EQ(subset.GetVertexRecord(12).vNormal, bumpyGrid().GetVertexRecord(12).vNormal);

    VFTriangleMesh none;
    EXPECT_TRUE(ParallelUtils::EstimateNormals(&none));
    EXPECT_EQ(none.GetVertexCount(), 0u);
    ASSERT_TRUE(ParallelManager::SetNumThreads(1));
}

} // namespace

namespace {

// Loops compared as cyclic sequences: rotated so that they start at their
// smallest vertex.
std::vector<unsigned> Canonical(std::vector<unsigned> loop)
{
    std::rotate(loop.begin(), std::min_element(loop.begin(), loop.end()), loop.end());
    return loop;
}

TEST(ParallelMeshJobs, RegionBoundaryLoopsFollowTheRegionWinding)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 4);
    // Vertex (i, j) = 5 i + j; quad (i, j) holds triangles 8 i + 2 j and
    // 8 i + 2 j + 1.
    auto quads = [](std::initializer_list<std::pair<unsigned, unsigned>> list) {
        std::set<unsigned> tris;
        for (auto [i, j] : list) {
            tris.insert(8 * i + 2 * j);
            tris.insert(8 * i + 2 * j + 1);
        }
        return tris;
    };
    struct Case {
        const char* name;
        std::set<unsigned> region;
        std::vector<std::vector<unsigned>> loops;
        bool bMeshBoundary;
    } cases[] = {
        {"inner block", quads({{1, 1}, {1, 2}, {2, 1}, {2, 2}}), {{6, 7, 8, 13, 18, 17, 16, 11}}, false},
        {"corner quad", quads({{0, 0}}), {{0, 1, 6, 5}}, false},
        {"whole mesh", {}, {{0, 1, 2, 3, 4, 9, 14, 19, 24, 23, 22, 21, 20, 15, 10, 5}}, true},
    };
    cases[2].region = quads({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3},
                             {2, 0}, {2, 1}, {2, 2}, {2, 3}, {3, 0}, {3, 1}, {3, 2}, {3, 3}});
    for (const Case& c : cases)
        for (std::uint64_t threads : {1u, 4u}) {
            ASSERT_TRUE(ParallelManager::SetNumThreads(threads));
            std::vector<gsk::ROIBoundaryLoop> loops;
            EXPECT_TRUE(ParallelUtils::FindROIBoundaryLoops(&grid, c.region, loops)) << c.name;
            ASSERT_EQ(loops.size(), c.loops.size()) << c.name;
            for (std::size_t i = 0; i < loops.size(); ++i) {
                EXPECT_EQ(Canonical(loops[i].vLoop), c.loops[i]) << c.name << " on " << threads << " threads";
                EXPECT_EQ(loops[i].bIsMeshBoundary, c.bMeshBoundary) << c.name;
                EXPECT_TRUE(loops[i].bIsSimple) << c.name;
            }
        }
    ASSERT_TRUE(ParallelManager::SetNumThreads(1));
    EXPECT_TRUE(grid.ReserveVertexFlagBit(8)) << "the borrowed bit was given back";
    grid.ReleaseVertexFlagBit(8);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(grid));
}

} // namespace

namespace {

TEST(ParallelMeshJobs, ProjectionAndColourSamplingUseTheNearestTargetPoint)
{
    VFTriangleMesh flat;
    meshfix::Grid(flat, 4);
    for (unsigned v : flat.Vertices())
        flat.SetVertexColor(v, gsk::Color4f(1, 0, 0, 1));
    for (std::uint64_t threads : {1u, 4u}) {
        ASSERT_TRUE(ParallelManager::SetNumThreads(threads));
        gsk::IMeshOctree octree;
        octree.SetMesh(&flat);
        VFTriangleMesh lifted;
        meshfix::Grid(lifted, 2);
        for (unsigned v : lifted.Vertices()) {
            Vector3f p = lifted.GetVertexRecord(v).vPosition;
            lifted.SetVertex(v, Vector3f(p.X() + 0.5f, p.Y() + 0.5f, 2));
        }
        ParallelUtils::ProjectToTarget(lifted, octree, true);
        EXPECT_EQ(lifted.GetVertexRecord(4).vPosition, Vector3f(1.5f, 1.5f, 0)) << "interior vertex projected";
        EXPECT_EQ(lifted.GetVertexRecord(0).vPosition.Z(), 2.0f) << "boundary vertex skipped";

        std::vector<Vector3f> out;
        ParallelUtils::ProjectVertices(lifted, {0, 4}, octree, out);
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[0], Vector3f(0.5f, 0.5f, 0));
        std::vector<gsk::Vector3d> points{{9, 2, 3}}, projected;
        ParallelUtils::ProjectPoints(points, octree, projected);
        EXPECT_EQ(projected, (std::vector<gsk::Vector3d>{{4, 2, 0}}));

        ParallelUtils::SampleVertexColors(lifted, flat, octree);
        for (unsigned v : lifted.Vertices())
            EXPECT_EQ(lifted.GetVertexColor(v).g, 0.0f) << v;
        EXPECT_TRUE(meshcheck::MeshIsConsistent(lifted));
    }
    ASSERT_TRUE(ParallelManager::SetNumThreads(1));
}

} // namespace

namespace {

TEST(ParallelMeshJobs, AddingTrianglesCopiesEachVertexOnce)
{
    VFTriangleMesh source;
    meshfix::Grid(source, 4);
    std::vector<unsigned> tris{0, 1, 2, 3, 9, 31};
    for (std::uint64_t threads : {1u, 4u}) {
        ASSERT_TRUE(ParallelManager::SetNumThreads(threads));
        VFTriangleMesh target;
        gsk::IDMap vertexMap, triangleMap;
        vertexMap.Initialize(source.GetMaxVertexID(), source.GetMaxVertexID());
        triangleMap.Initialize(source.GetMaxTriangleID(), tris.size());
        gsk::Parallel_AddTris_Job job(&source, &target, &tris, &vertexMap, &triangleMap);
        EXPECT_TRUE(ParallelManager::ExecuteJobs(&job));
        EXPECT_EQ(target.GetTriangleCount(), 6u);
        std::vector<unsigned> verts;
        gsk::MeshIndexUtil::TrianglesToVertices(source, tris, verts);
        EXPECT_EQ(target.GetVertexCount(), verts.size());
        for (unsigned t : tris) {
            const unsigned tNew = triangleMap.GetMapping(t);
            ASSERT_TRUE(target.IsTriangle(tNew));
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(target.GetVertexRecord(target.GetTriangle(tNew)[k]).vPosition,
                          source.GetVertexRecord(source.GetTriangle(t)[k]).vPosition);
        }
        EXPECT_TRUE(meshcheck::MeshIsConsistent(target));
    }
    ASSERT_TRUE(ParallelManager::SetNumThreads(1));
}

} // namespace

// Another user holding flag bit 8: the search reports the clash, still finds
// the components, and leaves that user's marks as they were.
TEST(ParallelMeshJobs, SearchKeepsMarksOfTheBitsOwner)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 3);
    ASSERT_TRUE(grid.ReserveTriangleFlagBit(8));
    const std::uint32_t mask = 1u << 8;
    for (unsigned t : {0u, 4u, 9u})
        grid.SetTriangleFlags(t, grid.GetTriangleFlags(t) | mask);
    const std::string sBefore = meshcheck::FullState(grid);
    ASSERT_TRUE(ParallelManager::SetNumThreads(1));
    AssertCapture capture;
    Components out;
    MeshUtils::FindConnectedComponents(grid, std::set<unsigned>{0, 1, 2, 3, 16, 17}, out);
    EXPECT_TRUE(capture.contains("bAllocatedBit1"));
    EXPECT_EQ(out, (Components{{0, 1, 2, 3}, {16, 17}}));
    EXPECT_EQ(meshcheck::FullState(grid), sBefore);
    grid.ReleaseTriangleFlagBit(8);
}

namespace {

// A lifted copy of the unit square at height 1, with vertices at a source
// corner, inside each of the two source triangles, and one deleted vertex.
struct ColourTarget
{
    VFTriangleMesh mesh;
    ColourTarget()
    {
        meshfix::addVertices(mesh, {{1, 0, 1}, {0.75f, 0.25f, 1}, {0.25f, 0.75f, 1}, {0.5f, 0.5f, 1}});
        mesh.AppendTriangle(0, 1, 2);
        mesh.RemoveVertex(3);
    }
};

TEST(ParallelMeshJobs, ColourSamplingBlendsClampsAndSkipsDeletedVertices)
{
    VFTriangleMesh source;
    meshfix::Grid(source, 1);
    const gsk::Color4f colours[4] = {{0, 0, 0, 1}, {1, 0.5f, 0, 1}, {0, 0, 1, 0.5f}, {3, -2, 0.5f, 1}};
    for (unsigned v = 0; v < 4; ++v)
        source.SetVertexColor(v, colours[v]);
    for (std::uint64_t threads : {1u, 4u}) {
        ASSERT_TRUE(ParallelManager::SetNumThreads(threads));
        ColourTarget target;
        gsk::IMeshOctree octree;
        octree.SetMesh(&source);
        ParallelUtils::SampleVertexColors(target.mesh, source, octree);
        EXPECT_TRUE(octree.IsBuilt()) << "an empty octree is built before the run";
        // On a source vertex: that vertex's colour, alpha included.
        const gsk::Color4f onCorner = target.mesh.GetVertexColor(0);
        EXPECT_FLOAT_EQ(onCorner.r, 1);
        EXPECT_FLOAT_EQ(onCorner.g, 0.5f);
        EXPECT_FLOAT_EQ(onCorner.b, 0);
        // (0.25, 0.75) lies in triangle (0, 3, 2) with weights 0.25, 0.25,
        // 0.5: red 0.75, green -0.5 and blue 0.625 clamp to [0, 1].
        const gsk::Color4f blended = target.mesh.GetVertexColor(2);
        EXPECT_FLOAT_EQ(blended.r, 0.75f);
        EXPECT_FLOAT_EQ(blended.g, 0);
        EXPECT_FLOAT_EQ(blended.b, 0.625f);
        EXPECT_FLOAT_EQ(blended.a, 0.75f);
        EXPECT_FALSE(target.mesh.IsVertex(3));
    }
    ASSERT_TRUE(ParallelManager::SetNumThreads(1));
}

// A 2 x 2 texture over the unit square: (u >= 0.5, v < 0.5) red, the rest
// blue.
struct TexturedSquare
{
    boost::shared_ptr<gsk::GSurface> surface{new gsk::GSurface()};
    TexturedSquare()
    {
        meshfix::Grid(surface->Mesh(), 1);
        for (unsigned t : {0u, 1u})
            surface->Mesh().SetTriangleGroup(t, 7);
        gsk::UVLayerMesh* pLayer = surface->GetUVLayerMesh(0, true);
        meshfix::Grid(*pLayer, 1);
        for (unsigned t : {0u, 1u})
            pLayer->SetTriangleGroup(t, 7);
        gsk::MaterialSetPtr materials = surface->GetMaterials(true);
        gsk::MaterialPtr textured = materials->AddMaterial("textured");
        textured->SetID(7);
        auto image = boost::make_shared<gsk::Image>(2, 2, 4);
        for (int x = 0; x < 2; ++x)
            for (int y = 0; y < 2; ++y) {
                std::uint8_t* px = image->GetPixel(x, y);
                const bool bRed = x == 1 && y == 0;
                px[0] = bRed ? 255 : 0, px[1] = 0, px[2] = bRed ? 0 : 255, px[3] = 255;
            }
        textured->SetDiffuseMap(image);
    }
};

TEST(ParallelMeshJobs, ColourSamplingFromATexturedSurface)
{
    for (std::uint64_t threads : {1u, 4u}) {
        ASSERT_TRUE(ParallelManager::SetNumThreads(threads));
        TexturedSquare square;
        ColourTarget target;
        ParallelUtils::SampleVertexColorsFromSurface(target.mesh, *square.surface);
        EXPECT_TRUE(square.surface->Octree().IsBuilt());
        EXPECT_FLOAT_EQ(target.mesh.GetVertexColor(1).r, 1) << "(0.75, 0.25) is in the red texel";
        EXPECT_FLOAT_EQ(target.mesh.GetVertexColor(1).b, 0);
        EXPECT_FLOAT_EQ(target.mesh.GetVertexColor(2).r, 0) << "(0.25, 0.75) is in a blue texel";
        EXPECT_FLOAT_EQ(target.mesh.GetVertexColor(2).b, 1);
    }
    ASSERT_TRUE(ParallelManager::SetNumThreads(1));

    // Without a material set the precondition is reported and the colours
    // stay as they were.
    TexturedSquare bare;
    bare.surface->SetMaterials(gsk::MaterialSetPtr());
    ColourTarget target;
    target.mesh.SetVertexColor(1, gsk::Color4f(0.5f, 0.5f, 0.5f, 1));
    AssertCapture asserts;
    ParallelUtils::SampleVertexColorsFromSurface(target.mesh, *bare.surface);
    EXPECT_TRUE(asserts.contains("pSource->GetMaterials() != MaterialSetPtr()"));
    EXPECT_FLOAT_EQ(target.mesh.GetVertexColor(1).r, 0.5f);
}

} // namespace
