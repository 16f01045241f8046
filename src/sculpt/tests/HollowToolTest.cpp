// The hollowing tool on closed boxes and spheres: size-derived defaults, the
// clamped settings, the inner surface and the shell it makes, hole points
// with their tubes, and automatic hole placement per shell component.
#include "sculpt/libmeshtools/SolidTools/HollowTool.h"

#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libmeshtools/Core/ActionHistory.h"
#include "sculpt/libmeshtools/Core/MeshToolsContext.h"
#include "sculpt/libmeshtools/Core/ToolManager.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"
#include "sculpt/libmeshtools/SceneGraph/Scene.h"
#include "sculpt/libmeshtools/SolidTools/PrimitiveShapes.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/SolidChecks.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <functional>

namespace {

using V3 = Wm4::Vector3<float>;
using px::HollowTool;

void AppendTranslated(gsk::VFTriangleMesh& mesh, const gsk::VFTriangleMesh& part, const V3& vOffset)
{
    std::vector<unsigned> vMap(part.GetMaxVertexID(), gsk::IMesh::InvalidID);
    for (unsigned v : part.Vertices()) {
        V3 p;
        part.GetVertex(v, p);
        vMap[v] = mesh.AppendVertex(p + vOffset);
    }
    const std::uint32_t nGroup = mesh.AllocateGroupID();
    for (unsigned t : part.Triangles()) {
        const unsigned* tri = part.GetTriangle(t);
        mesh.AppendTriangle(vMap[tri[0]], vMap[tri[1]], vMap[tri[2]], nGroup, gsk::IMesh::InvalidID);
    }
}

void AddBox(gsk::VFTriangleMesh& mesh, float fSize, const V3& vCenter, int nCells = 8)
{
    px::BlockShape block;
    block.widthX = block.widthY = block.widthZ = fSize;
    block.SetSubdivision(nCells, nCells, nCells, -1);
    gsk::VFTriangleMesh part;
    block.MakeMesh(part);
    AppendTranslated(mesh, part, vCenter);
}

void AddSphere(gsk::VFTriangleMesh& mesh, float fRadius)
{
    px::SphereShape sphere;
    sphere.radius = fRadius;
    sphere.SetSubdivision(48, -1, false);
    sphere.MakeMesh(mesh);
}

class HollowToolTest : public ::testing::Test
{
protected:
    void Build(const std::function<void(gsk::VFTriangleMesh&)>& fill, int nUnits = 3)
    {
        m_pContext = boost::make_shared<px::MeshToolsContext>();
        m_pContext->Initialize();
        m_pContext->GetScene()->SetWorldUnits(nUnits, false);
        auto* pMesh = new gsk::VFTriangleMesh();
        fill(*pMesh);
        m_pMeshSO = boost::make_shared<px::MeshSO>();
        m_pMeshSO->SetSurface(boost::make_shared<gsk::GSurface>(pMesh, nullptr, true), false, false);
        m_pContext->GetScene()->AddSceneObject(m_pMeshSO, false);
        m_pTool = HollowTool::CreateHollowTool(Manager(), {m_pMeshSO});
        ASSERT_TRUE(m_pTool);
        Manager()->PushTool(m_pTool, {m_pMeshSO}, true);
        ASSERT_TRUE(Manager()->ActivateTopTool(true));
        ASSERT_TRUE(m_pTool->IsActive());
    }
    boost::shared_ptr<px::ToolManager> Manager() { return m_pContext->GetToolManager(); }
    gsk::VFTriangleMesh& Target() { return m_pMeshSO->GetSurface()->Mesh(); }
    // A coarse inner surface, quick to build.
    boost::shared_ptr<gsk::GSurface> Hollow(float fWall, int nResolution)
    {
        m_pTool->SetOffsetDistance(fWall);
        m_pTool->SetSolidResolution(nResolution);
        m_pTool->SetMeshResolution(nResolution);
        return m_pTool->GetHollowSurface();
    }

    boost::shared_ptr<px::MeshToolsContext> m_pContext;
    boost::shared_ptr<px::MeshSO> m_pMeshSO;
    boost::shared_ptr<HollowTool> m_pTool;
};

TEST_F(HollowToolTest, ActivationDerivesWallAndResolutionFromTheSize)
{
    const struct {
        float fSize;
        int nUnits;
        float fOffset;
        int nResolution;
    } cases[] = {
        {10, 3, 0.625f, 20},   // 10/16 below 2 mm
        {1000, 3, 2.0f, 2000}, // 2 mm cap
        {5000, 3, 2.0f, 4096}, // resolution clamped
        {10, 1, 0.2f, 200},    // centimetres: 1 mm is 0.1
    };
    for (const auto& c : cases) {
        Build([&](gsk::VFTriangleMesh& mesh) { AddBox(mesh, c.fSize, V3(0, 0, 0), 1); }, c.nUnits);
        EXPECT_NEAR(m_pTool->GetOffsetDistance(), c.fOffset, 1e-5f * c.fSize) << c.fSize;
        EXPECT_EQ(m_pTool->GetSolidResolution(), c.nResolution) << c.fSize;
        EXPECT_EQ(m_pTool->GetMeshResolution(), 128);
        EXPECT_EQ(m_pTool->GetHollowType(), 1);
        EXPECT_EQ(m_pTool->GetHolesPerComponent(), 2);
        EXPECT_EQ(m_pTool->GetStatus(), HollowTool::HollowOK);
    }
}

TEST_F(HollowToolTest, SettersClampAndActOnlyOnActiveToolsAndNewValues)
{
    Build([](gsk::VFTriangleMesh& mesh) { AddBox(mesh, 10, V3(0, 0, 0), 1); });
    int nChanges = 0;
    m_pTool->m_ChangedSignal.connect([&] { ++nChanges; });

    m_pTool->SetHoleRadiusWorld(20);
    m_pTool->SetHoleTaperWorld(-5);
    EXPECT_EQ(m_pTool->GetHoleTaperWorld(), -5);
    m_pTool->SetHoleRadiusWorld(10); // taper raised to -0.4 x 10
    EXPECT_EQ(m_pTool->GetHoleTaperWorld(), -4);
    m_pTool->SetHoleTaperWorld(-6);
    EXPECT_EQ(m_pTool->GetHoleTaperWorld(), -4);
    EXPECT_EQ(nChanges, 3);

    m_pTool->SetHoleRadiusWorld(10); // unchanged: nothing happens
    m_pTool->SetSolidResolution(5);
    EXPECT_EQ(m_pTool->GetSolidResolution(), 8);
    m_pTool->SetMeshResolution(100000);
    EXPECT_EQ(m_pTool->GetMeshResolution(), 4096);
    m_pTool->SetHolesPerComponent(-3);
    EXPECT_EQ(m_pTool->GetHolesPerComponent(), 0);
    m_pTool->SetOffsetDistance(-1);
    EXPECT_EQ(m_pTool->GetOffsetDistance(), 0);
    EXPECT_EQ(nChanges, 7);

    // ResetToDefaults keeps the hollow type and zeroes the wall.
    m_pTool->SetHollowType(0);
    m_pTool->ResetToDefaults();
    EXPECT_EQ(m_pTool->GetHollowType(), 0);
    EXPECT_EQ(m_pTool->GetOffsetDistance(), 0);
    EXPECT_EQ(m_pTool->GetSolidResolution(), 128);
    EXPECT_EQ(m_pTool->GetHoleRadiusWorld(), 1.5f);
    EXPECT_EQ(m_pTool->GetHolesPerComponent(), 2);

    ASSERT_TRUE(m_pTool->Deactivate());
    const int nBefore = nChanges;
    m_pTool->SetHoleRadiusWorld(3);
    m_pTool->SetOffsetDistance(1);
    EXPECT_EQ(m_pTool->GetHoleRadiusWorld(), 1.5f);
    EXPECT_EQ(m_pTool->GetOffsetDistance(), 0);
    EXPECT_EQ(nChanges, nBefore);
}

TEST_F(HollowToolTest, SphereShellHasAnInwardInnerSurfaceAtTheWallThickness)
{
    Build([](gsk::VFTriangleMesh& mesh) { AddSphere(mesh, 10); });
    const std::size_t nOuterTriangles = Target().GetTriangleCount();
    const double fOuterVolume = solidcheck::SignedVolume(Target());
    const auto pInner = Hollow(2.0f, 64);
    ASSERT_TRUE(pInner);
    ASSERT_TRUE(solidcheck::IsClosedAndOriented(pInner->Mesh()));
    // One voxel cell is about 22/64: the inner surface lies within it of
    // radius 8.
    for (unsigned v : pInner->Mesh().Vertices()) {
        V3 p;
        pInner->Mesh().GetVertex(v, p);
        ASSERT_NEAR(p.Length(), 8.0f, 0.3f) << v;
    }
    const std::size_t nInnerTriangles = pInner->Mesh().GetTriangleCount();

    m_pTool->AcceptResult();
    EXPECT_TRUE(meshcheck::MeshIsConsistent(Target()));
    EXPECT_TRUE(solidcheck::IsClosedAndOriented(Target()));
    EXPECT_EQ(Target().GetTriangleCount(), nOuterTriangles + nInnerTriangles);
    // The cavity is subtracted: the inner surface faces inward.
    const double fShell = solidcheck::SignedVolume(Target());
    const double fExpected = 4.0 / 3.0 * M_PI * (1000.0 - 512.0);
    EXPECT_NEAR(fShell, fExpected, 0.05 * fExpected);
    for (unsigned t : Target().Triangles()) {
        const V3 c = Target().GetTriCentroid(t);
        if (c.Length() < 9)
            ASSERT_LT(Target().GetTriNormal(t).Dot(c), 0.0f) << t;
    }

    // The caller closes the step; one undo step takes the cavity away again.
    m_pTool->PushInteractionGuard();
    m_pContext->GetActionHistory()->StepBackward(false, true);
    EXPECT_EQ(Target().GetTriangleCount(), nOuterTriangles);
    EXPECT_NEAR(solidcheck::SignedVolume(Target()), fOuterVolume, 1e-3 * fOuterVolume);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(Target()));
}

TEST_F(HollowToolTest, BoxShellIsClosedWithTheGivenWall)
{
    Build([](gsk::VFTriangleMesh& mesh) { AddBox(mesh, 20, V3(0, 10, 0)); });
    const auto pInner = Hollow(3.0f, 48);
    ASSERT_TRUE(pInner);
    gsk::Box3f box;
    pInner->Mesh().GetBounds(box);
    for (int a = 0; a < 3; ++a) {
        const float fCenter = a == 1 ? 10.0f : 0.0f;
        EXPECT_NEAR(box.Min[a], fCenter - 7, 0.3f) << a;
        EXPECT_NEAR(box.Max[a], fCenter + 7, 0.3f) << a;
    }
    m_pTool->AcceptResult();
    EXPECT_TRUE(meshcheck::MeshIsConsistent(Target()));
    EXPECT_TRUE(solidcheck::IsClosedAndOriented(Target()));
    EXPECT_NEAR(solidcheck::SignedVolume(Target()), 8000.0 - 14.0 * 14 * 14, 0.05 * (8000 - 2744));
}

TEST_F(HollowToolTest, HolePointsLandOnTheInnerSurfaceAndReachThroughTheWall)
{
    Build([](gsk::VFTriangleMesh& mesh) { AddBox(mesh, 20, V3(0, 10, 0)); });
    ASSERT_TRUE(Hollow(3.0f, 48));
    // A ray down the middle meets the cavity's floor, facing down.
    gsk::Frame3<float> hit;
    unsigned nHitTriangle = gsk::IMesh::InvalidID;
    ASSERT_TRUE(m_pTool->FindSurfaceHit(V3(0.5f, 10, 0.5f), V3(0, -1, 0), hit, nHitTriangle));
    EXPECT_NEAR(hit.Origin.Y(), 3.0f, 0.3f);
    EXPECT_LT(hit.Z().Y(), -0.9f);
    EXPECT_FALSE(m_pTool->FindSurfaceHit(V3(0.5f, 40, 0.5f), V3(0, 1, 0), hit, nHitTriangle));

    // Asked for a point below the floor: it lands on the cavity's floor,
    // whose outward normal points down through the wall.
    gsk::Frame3<float> frame;
    frame.Origin = V3(0.5f, -5, 0.5f);
    unsigned nID = 0;
    ASSERT_TRUE(m_pTool->AddHoleAt(frame, nID));
    ASSERT_EQ(m_pTool->GetHoles().size(), 1u);
    const HollowTool::Hole& hole = *m_pTool->GetHoles().front();
    EXPECT_EQ(hole.nID, int(nID));
    EXPECT_NEAR(hole.innerFrame.Origin.Y(), 3.0f, 0.3f);
    EXPECT_LT(hole.innerFrame.Z().Y(), -0.9f);
    ASSERT_TRUE(hole.bThrough);
    EXPECT_NEAR(hole.outerFrame.Origin.Y(), 0.0f, 1e-4f);
    EXPECT_NE(hole.nOuterTriangle, gsk::IMesh::InvalidID);

    m_pTool->SetHoleRadiusWorld(1.0f);
    m_pTool->BuildHoleMeshes();
    ASSERT_TRUE(hole.pTube);
    const gsk::VFTriangleMesh& tube = hole.pTube->Mesh();
    EXPECT_TRUE(meshcheck::MeshIsConsistent(tube));
    EXPECT_TRUE(solidcheck::IsClosedAndOriented(tube));
    gsk::Box3f tubeBox;
    tube.GetBounds(tubeBox);
    // From below the outer floor to above the inner floor, one radius wide.
    EXPECT_LT(tubeBox.Min[1], 0.0f);
    EXPECT_GT(tubeBox.Max[1], 3.0f);
    EXPECT_NEAR(tubeBox.Max[0] - tubeBox.Min[0], 2.0f, 0.1f);
    // At least 8 slices around and 10 + 9 + 9 rings along.
    EXPECT_GE(tube.GetVertexCount(), 8u * 28u);

    // A changed radius drops the tube; a moved point re-places the hole.
    m_pTool->SetHoleRadiusWorld(1.2f);
    EXPECT_FALSE(m_pTool->GetHoles().front()->pTube);
    frame.Origin = V3(0.5f, 30, 0.5f);
    ASSERT_TRUE(m_pTool->UpdateHoleAt(nID, frame));
    EXPECT_NEAR(m_pTool->GetHoles().front()->outerFrame.Origin.Y(), 20.0f, 1e-4f);
    EXPECT_FALSE(m_pTool->RemoveHole(nID + 7));
    EXPECT_TRUE(m_pTool->RemoveHole(nID));
    EXPECT_TRUE(m_pTool->GetHoles().empty());

    // Hole points are undoable (each edit closes its own step): undoing the
    // removal brings the hole back, at its moved place.
    m_pContext->GetActionHistory()->StepBackward(false, true);
    ASSERT_EQ(m_pTool->GetHoles().size(), 1u);
    EXPECT_EQ(m_pTool->GetHoles().front()->nID, int(nID));
    EXPECT_NEAR(m_pTool->GetHoles().front()->outerFrame.Origin.Y(), 20.0f, 1e-4f);
}

TEST_F(HollowToolTest, AcceptWithAThroughHoleReportsItNotSubtracted)
{
    // Without a mesh boolean the tube cannot be subtracted: the shell is
    // still made, and the status says the hole was not cut rather than
    // claiming success.
    Build([](gsk::VFTriangleMesh& mesh) { AddBox(mesh, 20, V3(0, 10, 0)); });
    const std::size_t nOuterTriangles = Target().GetTriangleCount();
    ASSERT_TRUE(Hollow(3.0f, 48));
    gsk::Frame3<float> frame;
    frame.Origin = V3(0.5f, -5, 0.5f);
    unsigned nID = 0;
    ASSERT_TRUE(m_pTool->AddHoleAt(frame, nID));
    m_pTool->PostAccept();
    EXPECT_EQ(m_pTool->GetStatus(), HollowTool::HollowSubtractFailed);
    EXPECT_GT(Target().GetTriangleCount(), nOuterTriangles);
    EXPECT_TRUE(solidcheck::IsClosedAndOriented(Target()));
    ASSERT_EQ(m_pTool->GetHoles().size(), 1u);
    EXPECT_TRUE(m_pTool->GetHoles().front()->pTube);
}

TEST_F(HollowToolTest, HoleUnderAnOpeningIsNotThroughAndGetsNoTube)
{
    // A box without its top: the inner surface closes over the opening, and
    // a hole there meets no target surface.
    Build([](gsk::VFTriangleMesh& mesh) {
        AddBox(mesh, 20, V3(0, 10, 0));
        std::vector<unsigned> vTop;
        for (unsigned t : mesh.Triangles())
            if (mesh.GetTriCentroid(t).Y() > 19.99f)
                vTop.push_back(t);
        for (unsigned t : vTop)
            mesh.RemoveTriangle(t);
    });
    ASSERT_TRUE(Hollow(3.0f, 48));
    gsk::Frame3<float> frame;
    frame.Origin = V3(0, 40, 0);
    unsigned nID = 0;
    ASSERT_TRUE(m_pTool->AddHoleAt(frame, nID));
    const HollowTool::Hole& hole = *m_pTool->GetHoles().front();
    ASSERT_GT(hole.innerFrame.Z().Y(), 0.9f);
    EXPECT_FALSE(hole.bThrough);
    EXPECT_EQ(hole.nOuterTriangle, gsk::IMesh::InvalidID);
    EXPECT_NEAR((hole.outerFrame.Origin - hole.innerFrame.Origin).Length(), 5.0f, 1e-4f); // 5 mm out
    m_pTool->BuildHoleMeshes();
    EXPECT_FALSE(hole.pTube);
}

TEST_F(HollowToolTest, AutomaticHolesSitAtEachComponentsBottom)
{
    Build([](gsk::VFTriangleMesh& mesh) {
        AddBox(mesh, 40, V3(0, 20, 0), 10);
        AddBox(mesh, 40, V3(60, 20, 0), 10);
    });
    ASSERT_TRUE(Hollow(2.0f, 64));
    m_pTool->SetHoleRadiusWorld(1.0f);
    m_pTool->SetHolesPerComponent(3);
    EXPECT_EQ(m_pTool->AutoGenerateHoles(), HollowTool::HollowOK);
    ASSERT_EQ(m_pTool->GetHoles().size(), 6u);
    int nLeft = 0;
    for (const auto& pHole : m_pTool->GetHoles()) {
        EXPECT_NEAR(pHole->innerFrame.Origin.Y(), 2.0f, 0.3f); // on the cavity's floor
        EXPECT_TRUE(pHole->bThrough);
        nLeft += pHole->innerFrame.Origin.X() < 30;
    }
    EXPECT_EQ(nLeft, 3);
    // Holes of one component are spread apart (D = 4 apart at least).
    std::vector<V3> vLeft;
    for (const auto& pHole : m_pTool->GetHoles())
        if (pHole->innerFrame.Origin.X() < 30)
            vLeft.push_back(pHole->innerFrame.Origin);
    for (std::size_t i = 0; i < vLeft.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GT((vLeft[i] - vLeft[j]).Length(), 4.0f);

    m_pTool->SetHolesPerComponent(0);
    EXPECT_EQ(m_pTool->AutoGenerateHoles(), HollowTool::HollowOK);
    EXPECT_TRUE(m_pTool->GetHoles().empty());
}

TEST_F(HollowToolTest, AComponentShortOfHolesRemovesOnlyItsOwn)
{
    // The big box fits three holes; the small one (inner width 11, D = 4)
    // fits only two, which it removes again. Whichever of them is processed
    // first, the big box's holes stay. (The small shell keeps more than 5%
    // of the area, so the builder's repair does not drop it as a fragment.)
    for (float fSide : {60.0f, -60.0f}) {
        Build([&](gsk::VFTriangleMesh& mesh) {
            AddBox(mesh, 40, V3(0, 20, 0), 10);
            AddBox(mesh, 15, V3(fSide, 7.5f, 0), 5);
        });
        ASSERT_TRUE(Hollow(2.0f, 96));
        m_pTool->SetHoleRadiusWorld(1.0f);
        m_pTool->SetHolesPerComponent(3);
        EXPECT_EQ(m_pTool->AutoGenerateHoles(), HollowTool::HollowTooFewHoles) << fSide;
        EXPECT_EQ(m_pTool->GetStatus(), HollowTool::HollowTooFewHoles);
        ASSERT_EQ(m_pTool->GetHoles().size(), 3u) << fSide;
        for (const auto& pHole : m_pTool->GetHoles())
            EXPECT_LT(std::abs(pHole->innerFrame.Origin.X()), 30.0f) << fSide;
    }
}

TEST(HollowToolTubeTest, TubeRingsSlicesAndTaper)
{
    // Outer surface: a plane at z = 0; inner surface: a plane at z = 3;
    // both of 2 x 2 cells, so the mean edge length e is (2 + 2 + 2.83) / 3.
    auto plane = [](float fZ) {
        auto pSurface = boost::make_shared<gsk::GSurface>();
        px::PlaneShape shape;
        shape.widthX = shape.widthY = 20;
        shape.SetSubdivision(10, 10, -1);
        gsk::VFTriangleMesh part;
        shape.MakeMesh(part);
        AppendTranslated(pSurface->Mesh(), part, V3(0, 0, fZ));
        return pSurface;
    };
    const auto pTarget = plane(0), pHollow = plane(3);
    const struct {
        float fInner, fOuter;
        unsigned nSlices;
    } cases[] = {
        {0.1f, 0.1f, 8},  // far below the edge length: still 8 slices
        {2.4f, 4.0f, 11}, // taper -0.4 r: int(4 x 2 pi / e), from the outer radius
    };
    for (const auto& c : cases) {
        HollowTool::Hole hole(1);
        hole.outerFrame = gsk::Frame3<float>(V3(0.5f, 0.5f, 0), V3(0, 0, -1));
        hole.innerFrame = gsk::Frame3<float>(V3(0.5f, 0.5f, 3), V3(0, 0, -1));
        gsk::Vector3f vNearest;
        ASSERT_TRUE(pTarget->Octree().FindNearestTriangle(hole.outerFrame.Origin, vNearest, hole.nOuterTriangle));
        ASSERT_TRUE(pHollow->Octree().FindNearestTriangle(hole.innerFrame.Origin, vNearest, hole.nInnerTriangle));
        hole.bThrough = true;
        ASSERT_TRUE(hole.BuildTube(*pTarget, *pHollow, c.fInner, c.fOuter, 0.5f));
        const gsk::VFTriangleMesh& tube = hole.pTube->Mesh();
        EXPECT_TRUE(solidcheck::IsClosedAndOriented(tube));
        // 10 + 9 + 9 rings (every span has at least 9 steps) and a centre
        // vertex per cap.
        EXPECT_EQ(tube.GetVertexCount(), 28 * c.nSlices + 2) << c.fOuter;
        gsk::Box3f box;
        tube.GetBounds(box);
        EXPECT_NEAR(box.Min[2], -0.5f, 1e-4f); // the extension outside
        EXPECT_NEAR(box.Max[2], 3.5f, 1e-4f);  // and inside
        for (unsigned v : tube.Vertices()) {
            V3 p;
            tube.GetVertex(v, p);
            const float fAxis = (V3(p.X(), p.Y(), 0) - V3(0.5f, 0.5f, 0)).Length();
            if (p.Z() > 3.01f && fAxis > 1e-4f)
                EXPECT_NEAR(fAxis, c.fInner, 1e-4f);
            if (p.Z() < -0.01f && fAxis > 1e-4f)
                EXPECT_NEAR(fAxis, c.fOuter, 1e-4f);
        }
    }
}

TEST_F(HollowToolTest, FactoryWantsExactlyOneMeshObject)
{
    Build([](gsk::VFTriangleMesh& mesh) { AddBox(mesh, 10, V3(0, 0, 0), 1); });
    EXPECT_FALSE(HollowTool::CreateHollowTool(Manager(), {}));
    EXPECT_FALSE(HollowTool::CreateHollowTool(Manager(), {m_pMeshSO, m_pMeshSO}));
    EXPECT_EQ(m_pTool->GetToolType(), 53);
    EXPECT_EQ(m_pTool->GetToolName(), "Hollow");
    EXPECT_EQ(m_pTool->Accept(), 8);
    EXPECT_EQ(m_pTool->Cancel(), 4);
    px::HollowActivationChangedHistoryNode node;
    node.bActivated = true;
    EXPECT_EQ(node.GetName(), "[HollowTool - ActivationChanged (Activated)]");
}

} // namespace
