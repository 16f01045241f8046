// The region edit frame: ROI splitting and loop rules, lazy computation and
// cancellation, deform and replace write-back with exact undo, and the
// material that Initialize makes travelling with the undo record.

#include "sculpt/libmeshtools/Operators/MultiComponentMeshEdit.h"

#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MaterialSet.h"
#include "sculpt/libgeometry/mesh/SurfaceChange.h"

#include "support/DebugTextCapture.h"
#include "support/MeshConsistency.h"
#include "support/MeshFixtures.h"
#include "support/MeshState.h"
#include "support/RemeshFixtures.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using gsk::EditROI;
using gsk::GSurface;
using gsk::SurfaceChange;
using gsk::Vector3f;
using gsk::VFTriangleMesh;

// Test operator: the edit and the rule answers are set per test.
class TestEdit : public gsk::MultiComponentMeshEdit
{
public:
    std::function<bool(EditROI&, int)> edit = [](EditROI&, int) { return true; };
    int nMode = 1;
    bool bBoundaryOK = false;
    bool bMultipleLoops = true;
    bool bKeepOriginal = false;
    bool bAvoidDuplicates = false;
    bool bRequiresMaterials = false;
    int nEdits = 0;

    bool ApplyEdit(EditROI& eroi, int i) override
    {
        ++nEdits;
        return edit(eroi, i);
    }
    int GetEditMode() override { return nMode; }
    bool AllowMeshBoundaryEdges() override { return bBoundaryOK; }
    bool AllowMeshBoundaryContact() override { return bBoundaryOK; }
    bool AllowMultipleBorderLoops() override { return bMultipleLoops; }
    bool KeepOriginalRegion() override { return bKeepOriginal; }
    bool AvoidDuplicateTriangles() override { return bAvoidDuplicates; }
    bool RequiresMaterialSet() override { return bRequiresMaterials; }
    void ExpandRegion(const gsk::ROIComponent&, gsk::EditRegion& region) override
    {
        if (bExpand)
            ExpandRegionByOneRing(region);
    }
    bool bExpand = false;

    int Status() const { return m_eROIStatus; }
    std::size_t RegionCount() const { return m_vROIs.size(); }
    bool RegionValid(int i) const { return m_vROIs[i].bValid; }
    bool RegionEdited(int i) const { return m_vEditedROIs[i].bEdited; }
    void SetSingleRegion(bool b) { m_bSingleRegion = b; }
};

// Triangles of the quads (i, j) of a Grid(n) mesh.
std::set<unsigned> Quads(unsigned n, const std::vector<std::pair<unsigned, unsigned>>& quads)
{
    std::set<unsigned> s;
    for (auto [i, j] : quads) {
        s.insert(2 * (i * n + j));
        s.insert(2 * (i * n + j) + 1);
    }
    return s;
}

std::set<unsigned> Block(unsigned n, unsigned i0, unsigned j0, unsigned size)
{
    std::vector<std::pair<unsigned, unsigned>> quads;
    for (unsigned i = i0; i < i0 + size; ++i)
        for (unsigned j = j0; j < j0 + size; ++j)
            quads.push_back({i, j});
    return Quads(n, quads);
}

boost::shared_ptr<GSurface> GridSurface(unsigned n)
{
    auto pSurface = boost::make_shared<GSurface>();
    meshfix::Grid(pSurface->Mesh(), n);
    return pSurface;
}

// Replaces every triangle by a fresh copy appended first, so the old IDs
// become gaps.
bool Recreate(EditROI& eroi, int)
{
    std::vector<unsigned> vTriangles(eroi.Mesh.Triangles().begin(), eroi.Mesh.Triangles().end());
    for (unsigned t : vTriangles) {
        unsigned c[3];
        eroi.Mesh.GetTriangle(t, c);
        eroi.Mesh.AppendTriangle(c[0], c[1], c[2]);
    }
    for (unsigned t : vTriangles)
        eroi.Mesh.RemoveTriangle(t);
    return !eroi.Mesh.IsCompact();
}

// Splits every triangle at its centroid.
bool Poke(EditROI& eroi, int)
{
    std::vector<unsigned> vTriangles(eroi.Mesh.Triangles().begin(), eroi.Mesh.Triangles().end());
    const float bary[3] = {1.0f / 3, 1.0f / 3, 1.0f / 3};
    for (unsigned t : vTriangles)
        eroi.Mesh.PokeTriangle(t, bary);
    return true;
}

TEST(MultiComponentMeshEdit, RegionsFollowComponentsUnlessSingleRegion)
{
    struct Case {
        const char* name;
        std::set<unsigned> roi;
        bool bSingle;
        std::size_t nRegions;
        bool bComputes;
    };
    std::set<unsigned> two = Block(6, 1, 1, 1);
    const std::set<unsigned> far = Block(6, 4, 4, 1);
    two.insert(far.begin(), far.end());
    const Case cases[] = {
        {"empty", {}, false, 0, false},
        {"two patches", two, false, 2, true},
        {"two patches as one", two, true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pSurface = GridSurface(6);
        const std::string before = meshcheck::FullState(pSurface->Mesh());
        TestEdit op;
        op.SetSingleRegion(c.bSingle);
        op.Initialize(pSurface.get());
        EXPECT_TRUE(op.SetROI(c.roi));
        EXPECT_EQ(op.RegionCount(), c.nRegions);
        EXPECT_EQ(op.ComputeEdit(false), c.bComputes);
        if (!c.bComputes) {
            SurfaceChange change;
            EXPECT_FALSE(op.Apply(&change));
            EXPECT_EQ(meshcheck::FullState(pSurface->Mesh()), before);
        }
    }
}

TEST(MultiComponentMeshEdit, LoopRulesSkipRegionsOrRefuseTheROI)
{
    // A C-shaped ring of quads whose opening is one vertex: its border loop
    // passes that vertex twice.
    const std::set<unsigned> pinched =
        Quads(6, {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 3}, {3, 1}, {3, 2}});
    std::set<unsigned> pinchedAndGood = pinched;
    const std::set<unsigned> good = Block(6, 4, 4, 1);
    pinchedAndGood.insert(good.begin(), good.end());
    {
        auto pSurface = GridSurface(6);
        DebugTextCapture log;
        TestEdit op;
        op.Initialize(pSurface.get());
        ASSERT_TRUE(op.SetROI(pinchedAndGood));
        ASSERT_EQ(op.RegionCount(), 2u);
        EXPECT_EQ(op.Status(), 2);
        EXPECT_TRUE(log.Contains("is nonmanifold"));
        EXPECT_TRUE(op.ComputeEdit(false));
        int nInvalid = 0;
        for (int i = 0; i < 2; ++i)
            nInvalid += op.RegionValid(i) ? 0 : 1;
        EXPECT_EQ(nInvalid, 1);
        std::vector<gsk::RegionPreview> previews;
        op.GetPreviewGeometry(previews);
        ASSERT_EQ(previews.size(), 2u);
        ASSERT_EQ(previews[0].Lines.m_lPolylines.size(), 1u);
        const gsk::GBPolyline& line = previews[0].Lines.m_lPolylines.front();
        EXPECT_EQ(line.fWidth, 4.0f);
        EXPECT_EQ(line.cColor, gsk::Color4f(1, 0, 0, 1));
        EXPECT_GE(line.vPoints.size(), 4u);
    }
    {
        // Touching the mesh boundary: skipped by the base rules, edited when
        // the operator allows it.
        for (bool bAllowed : {false, true}) {
            auto pSurface = GridSurface(4);
            TestEdit op;
            op.bBoundaryOK = bAllowed;
            op.Initialize(pSurface.get());
            ASSERT_TRUE(op.SetROI(Block(4, 0, 0, 2)));
            EXPECT_EQ(op.RegionValid(0), bAllowed);
            EXPECT_EQ(op.ComputeEdit(false), bAllowed);
        }
    }
    {
        // An annulus has two border loops.
        auto pSurface = GridSurface(6);
        std::set<unsigned> ring = Block(6, 1, 1, 3);
        for (unsigned t : Block(6, 2, 2, 1))
            ring.erase(t);
        TestEdit op;
        op.bMultipleLoops = false;
        op.Initialize(pSurface.get());
        EXPECT_FALSE(op.SetROI(ring));
        op.bMultipleLoops = true;
        EXPECT_TRUE(op.SetROI(ring));
    }
    {
        // Two patches one quad apart overlap once each grows by a ring.
        auto pSurface = GridSurface(8);
        std::set<unsigned> roi = Block(8, 2, 2, 1);
        const std::set<unsigned> second = Block(8, 2, 4, 1);
        roi.insert(second.begin(), second.end());
        TestEdit op;
        op.bExpand = true;
        op.Initialize(pSurface.get());
        ASSERT_TRUE(op.SetROI(roi));
        EXPECT_TRUE(op.RegionValid(0));
        EXPECT_FALSE(op.RegionValid(1));
        EXPECT_EQ(op.Status(), 1);
    }
}

TEST(MultiComponentMeshEdit, ComputationIsLazyAndCancellable)
{
    auto pSurface = GridSurface(10);
    std::set<unsigned> roi;
    for (unsigned j : {1u, 4u, 7u}) {
        const std::set<unsigned> patch = Block(10, 4, j, 1);
        roi.insert(patch.begin(), patch.end());
    }
    TestEdit op;
    op.Initialize(pSurface.get());
    ASSERT_TRUE(op.SetROI(roi));
    const unsigned t0 = op.GetTimestamp();
    EXPECT_TRUE(op.ComputeEdit(false));
    EXPECT_TRUE(op.ComputeEdit(false));
    EXPECT_EQ(op.nEdits, 3);
    EXPECT_EQ(op.GetTimestamp(), t0 + 1);
    op.InvalidateEdit();
    EXPECT_TRUE(op.ComputeEdit(true));
    EXPECT_EQ(op.nEdits, 6);
    EXPECT_EQ(op.GetTimestamp(), t0 + 3);

    op.nEdits = 0;
    op.edit = [&op](EditROI&, int i) {
        if (i == 1)
            op.Cancel();
        return true;
    };
    op.InvalidateEdit();
    EXPECT_FALSE(op.ComputeEdit(false));
    EXPECT_EQ(op.nEdits, 2);
    EXPECT_FALSE(op.RegionEdited(2));
    EXPECT_FALSE(op.ComputeEdit(false)) << "cancelled until cleared";
    op.ClearCancel();
    op.edit = [](EditROI&, int) { return true; };
    EXPECT_TRUE(op.ComputeEdit(false));
}

TEST(MultiComponentMeshEdit, DeformModeMovesVerticesAndUndoesExactly)
{
    auto pSurface = GridSurface(6);
    const std::string before = meshcheck::FullState(pSurface->Mesh());
    TestEdit op;
    op.nMode = 0;
    op.edit = [](EditROI& eroi, int) {
        for (unsigned v : eroi.Mesh.Vertices()) {
            Vector3f p;
            eroi.Mesh.GetVertex(v, p);
            eroi.Mesh.SetVertex(v, p + Vector3f(0, 0, 1));
        }
        return true;
    };
    op.Initialize(pSurface.get());
    ASSERT_TRUE(op.SetROI(Block(6, 2, 2, 2)));
    auto pChange = boost::make_shared<SurfaceChange>();
    ASSERT_TRUE(op.Apply(pChange.get()));
    Vector3f p;
    pSurface->Mesh().GetVertex(3 * 7 + 3, p);
    EXPECT_EQ(p[2], 1.0f);
    EXPECT_NE(meshcheck::FullState(pSurface->Mesh()), before);
    pChange->Apply(*pSurface, false, true);
    EXPECT_EQ(meshcheck::FullState(pSurface->Mesh()), before);
}

struct ReplaceResult {
    std::string state;
    std::set<unsigned> output;
    unsigned nVertices = 0;
};

ReplaceResult ReplaceOnCube(const std::function<bool(EditROI&, int)>& edit, double* pVolume = nullptr)
{
    auto pSurface = boost::make_shared<GSurface>();
    remeshfix::GridCube(pSurface->Mesh(), 4);
    const double fVolume = remeshfix::SignedVolume(pSurface->Mesh());
    const std::string before = meshcheck::FullState(pSurface->Mesh());
    TestEdit op;
    op.edit = edit;
    op.Initialize(pSurface.get());
    // Two patches on the top face, away from its edges.
    std::set<unsigned> roi;
    for (unsigned t : pSurface->Mesh().Triangles()) {
        const Vector3f c = pSurface->Mesh().GetTriCentroid(t);
        if (c[2] > 0.99f && c[1] > 0.25f && c[1] < 0.75f && (c[0] < 0.5f || c[0] > 0.75f) && c[0] > 0.25f - 0.01f)
            roi.insert(t);
    }
    EXPECT_TRUE(op.SetROI(roi));
    auto pChange = boost::make_shared<SurfaceChange>();
    EXPECT_TRUE(op.Apply(pChange.get()));
    const VFTriangleMesh& mesh = pSurface->Mesh();
    EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh));
    EXPECT_EQ(remeshfix::BoundaryEdgeCount(mesh), 0u) << "no crack, no duplicated border vertex";
    EXPECT_TRUE(remeshfix::ConsistentlyWound(mesh));
    EXPECT_NEAR(remeshfix::SignedVolume(mesh), fVolume, 1e-5);
    for (unsigned t : op.m_vOutputTriangles)
        EXPECT_TRUE(mesh.IsTriangle(t));
    ReplaceResult result{meshcheck::FullState(mesh), op.m_vOutputTriangles, mesh.GetVertexCount()};
    pChange->Apply(*pSurface, false, true);
    EXPECT_EQ(meshcheck::FullState(pSurface->Mesh()), before);
    if (pVolume)
        *pVolume = fVolume;
    return result;
}

TEST(MultiComponentMeshEdit, ReplaceModeStitchesToTheBorderAndUndoesExactly)
{
    const ReplaceResult unchanged = ReplaceOnCube([](EditROI&, int) { return true; });
    const ReplaceResult gaps = ReplaceOnCube(Recreate);
    EXPECT_EQ(gaps.nVertices, unchanged.nVertices);
    EXPECT_EQ(gaps.output.size(), unchanged.output.size());
    const ReplaceResult poked = ReplaceOnCube(Poke);
    EXPECT_EQ(poked.output.size(), 3 * unchanged.output.size());
    EXPECT_EQ(poked.nVertices, unchanged.nVertices + unchanged.output.size());
}

// Triangles whose corner set another triangle repeats.
unsigned DuplicateTriangleCount(const VFTriangleMesh& mesh)
{
    std::map<std::set<unsigned>, unsigned> seen;
    unsigned n = 0;
    for (unsigned t : mesh.Triangles()) {
        const unsigned* c = mesh.GetTriangle(t);
        n += seen[{c[0], c[1], c[2]}]++ > 0 ? 1 : 0;
    }
    return n;
}

TEST(MultiComponentMeshEdit, KeepOriginalRegionAndDuplicateFlips)
{
    // The unchanged copy of a quad added beside the original repeats both of
    // its triangles unless the duplicate flip turns the copy's diagonal.
    for (bool bAvoid : {false, true}) {
        SCOPED_TRACE(bAvoid);
        auto pSurface = GridSurface(4);
        TestEdit op;
        op.bKeepOriginal = true;
        op.bAvoidDuplicates = bAvoid;
        op.Initialize(pSurface.get());
        ASSERT_TRUE(op.SetROI(Block(4, 1, 1, 1)));
        auto pChange = boost::make_shared<SurfaceChange>();
        ASSERT_TRUE(op.Apply(pChange.get()));
        const VFTriangleMesh& mesh = pSurface->Mesh();
        EXPECT_EQ(mesh.GetTriangleCount(), 34u);
        EXPECT_EQ(mesh.GetVertexCount(), 25u);
        EXPECT_EQ(DuplicateTriangleCount(mesh), bAvoid ? 0u : 2u);
        EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh));
    }
}

TEST(MultiComponentMeshEdit, MaterialMadeByInitializeIsUndoneWithTheEdit)
{
    auto pSurface = GridSurface(6);
    TestEdit op;
    op.bRequiresMaterials = true;
    op.Initialize(pSurface.get());
    ASSERT_TRUE(pSurface->GetMaterials());
    ASSERT_EQ(pSurface->GetMaterials()->GetMaterialCount(), 1u);
    ASSERT_TRUE(op.SetROI(Block(6, 2, 2, 2)));
    auto pChange = boost::make_shared<SurfaceChange>();
    ASSERT_TRUE(op.Apply(pChange.get()));
    pChange->Apply(*pSurface, false, true);
    EXPECT_EQ(pSurface->GetMaterials()->GetMaterialCount(), 0u);
    pChange->Apply(*pSurface, true, true);
    EXPECT_EQ(pSurface->GetMaterials()->GetMaterialCount(), 1u);
}

} // namespace
