#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/SurfaceAreaSelection.h"
#include "sculpt/libmeshtools/Core/ActionHistory.h"
#include "sculpt/libmeshtools/Core/MeshToolsContext.h"
#include "sculpt/libmeshtools/Core/ToolManager.h"
#include "sculpt/libmeshtools/SceneGraph/Camera.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"
#include "sculpt/libmeshtools/SceneGraph/Scene.h"
#include "sculpt/libmeshtools/SelectionTools/FaceSelectionTool.h"
#include "sculpt/libmeshtools/SelectionTools/PersistentTriangleSelection.h"

#include "support/AssertCapture.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>

namespace {

using gsk::Vector3f;
using px::FaceSelectionTool;
using Triangles = std::set<unsigned>;

// A context with one mesh object, a 4 x 4 quad grid in the plane z = 0
// (vertex (i, j) at x = j, y = i; triangles 2k and 2k + 1 make quad k), and
// an active face selection tool on it.
class FaceSelectionToolTest : public ::testing::Test
{
protected:
    void SetUp() override { Build([](gsk::VFTriangleMesh& mesh) { meshfix::Grid(mesh, 4); }); }

    void Build(const std::function<void(gsk::VFTriangleMesh&)>& fill)
    {
        m_pContext = boost::make_shared<px::MeshToolsContext>();
        m_pContext->Initialize();
        auto* pMesh = new gsk::VFTriangleMesh();
        fill(*pMesh);
        m_pMeshSO = boost::make_shared<px::MeshSO>();
        m_pMeshSO->SetSurface(boost::make_shared<gsk::GSurface>(pMesh, nullptr, true), false, false);
        m_pContext->GetScene()->AddSceneObject(m_pMeshSO, false);
        m_pTool = FaceSelectionTool::CreateForSceneObjects(Manager(), {m_pMeshSO});
        ASSERT_TRUE(m_pTool);
        Manager()->PushTool(m_pTool, {m_pMeshSO}, true);
        ASSERT_TRUE(Manager()->ActivateTopTool(true));
        m_pTool->PostActivate();
    }
    boost::shared_ptr<px::ToolManager> Manager() { return m_pContext->GetToolManager(); }
    px::ActionHistory& History() { return *m_pContext->GetActionHistory(); }
    gsk::VFTriangleMesh& Mesh() { return m_pMeshSO->GetSurface()->Mesh(); }
    Triangles Selection()
    {
        Triangles out;
        m_pTool->GetSelection(out);
        return out;
    }
    // Places the brush at p on the triangle under it.
    void PlaceBrush(const Vector3f& p, unsigned nTriangle)
    {
        m_pTool->SetBrushPosition(gsk::Frame3<float>(p, Vector3f(0, 0, 1)), nTriangle);
    }
    std::size_t CountNodes(const std::string& sName)
    {
        std::size_t n = 0;
        for (std::size_t i = 0; i < History().GetNodeCount(); ++i)
            n += History().GetNode(i)->GetHistoryNode()->GetName() == sName;
        return n;
    }

    boost::shared_ptr<px::MeshToolsContext> m_pContext;
    boost::shared_ptr<px::MeshSO> m_pMeshSO;
    boost::shared_ptr<FaceSelectionTool> m_pTool;
};

TEST_F(FaceSelectionToolTest, IdentityParametersAndResultCodes)
{
    EXPECT_EQ(m_pTool->GetToolType(), 2);
    EXPECT_EQ(m_pTool->GetToolName(), "Selection");
    EXPECT_EQ(m_pTool->Accept(), 2);
    EXPECT_EQ(m_pTool->Cancel(), 4);
    EXPECT_EQ(FaceSelectionTool::CreateForSceneObjects(Manager(), {}), nullptr);
    EXPECT_EQ(FaceSelectionTool::CreateForSceneObjects(Manager(), {m_pMeshSO, m_pMeshSO}), nullptr);

    std::string sText;
    m_pTool->GetParameters().DescribeParameters(sText);
    EXPECT_EQ(sText, "\"size\" : float \n\"radiusWorld\" : float \n\"creaseAngleThreshold\" : float \n"
                     "\"brushType\" : integer \n\"expandMode\" : integer \n"
                     "\"symmetry\" : boolean \n\"allowBackFaces\" : boolean \n\"restrictToExterior\" : boolean \n"
                     "\"origin\" : vector3f \n\"normal\" : vector3f \n\"rotation\" : matrix3f \n");

    // The brush group's checkpoint closes an announced deferred change.
    AssertCapture asserts;
    m_pTool->GetParameters().NotifyPotentialStateCheckpoint("IBrush");
    EXPECT_TRUE(asserts.contains("m_bAboutToMakeAsyncParamChange"));
}

TEST_F(FaceSelectionToolTest, SettersWorkOnlyWhileActiveAndClamp)
{
    ASSERT_TRUE(m_pTool->GetParameters().SetValue("size", 0.5f));
    EXPECT_EQ(m_pTool->GetBrushSize(), 0.5f);
    for (const auto& [fIn, fStored] : std::vector<std::pair<float, float>>{{120, 90}, {-5, 0}, {30, 30}}) {
        m_pTool->SetCreaseAngleThreshold(fIn);
        EXPECT_EQ(m_pTool->GetCreaseAngleThreshold(), fStored) << fIn;
    }
    m_pTool->ResetToDefaults();
    EXPECT_EQ(m_pTool->GetCreaseAngleThreshold(), 0.0f);

    Manager()->DeactivateTopTool(false);
    m_pTool->SetBrushSize(2.0f);
    m_pTool->SetBrushType(FaceSelectionTool::Sphere);
    m_pTool->SetAllowBackFaces(true);
    EXPECT_EQ(m_pTool->GetBrushSize(), 0.5f);
    EXPECT_EQ(m_pTool->GetBrushType(), FaceSelectionTool::Geodesic);
    EXPECT_FALSE(m_pTool->GetAllowBackFaces());
}

TEST_F(FaceSelectionToolTest, RecordedSelectionsAreUndoneAndRedone)
{
    m_pTool->SetSelection({0, 1}, true, FaceSelectionTool::ReplaceSelection);
    m_pTool->SetSelection({2, 3}, true, FaceSelectionTool::AddToSelection);
    EXPECT_EQ(Selection(), (Triangles{0, 1, 2, 3}));
    m_pTool->SetSelection({0}, true, FaceSelectionTool::RemoveFromSelection);
    EXPECT_EQ(Selection(), (Triangles{1, 2, 3}));
    m_pTool->SetSelection({5}, true, 77); // an unknown combination replaces
    EXPECT_EQ(Selection(), Triangles{5});

    History().StepBackward(false, true);
    EXPECT_EQ(Selection(), (Triangles{1, 2, 3}));
    History().StepBackward(false, true);
    EXPECT_EQ(Selection(), (Triangles{0, 1, 2, 3}));
    History().StepForward(false, true);
    History().StepForward(false, true);
    EXPECT_EQ(Selection(), Triangles{5});
    EXPECT_EQ(CountNodes("[FaceSelectionTool - SelectionChanged]"), 4u);
}

TEST_F(FaceSelectionToolTest, DeactivationCommitsUnrecordedChangesSilently)
{
    const std::size_t nSilentBefore = CountNodes("[FaceSelectionTool - SelectionChanged (Silent)]");
    m_pTool->SetSelection({0}, false, FaceSelectionTool::ReplaceSelection);
    m_pTool->SetSelection({0, 7}, false, FaceSelectionTool::ReplaceSelection);
    EXPECT_EQ(CountNodes("[FaceSelectionTool - SelectionChanged (Silent)]"), nSilentBefore);
    Manager()->DeactivateTopTool(true);
    EXPECT_EQ(CountNodes("[FaceSelectionTool - SelectionChanged (Silent)]"), nSilentBefore + 1);

    // Replaying a node puts back exactly the set it holds.
    px::SelectionChangedHistoryNode node;
    node.m_sTriangles = {3, 4};
    node.Apply(m_pTool, false);
    EXPECT_EQ(Selection(), (Triangles{3, 4}));
    node.Apply(m_pTool, true);
    EXPECT_EQ(Selection(), (Triangles{3, 4}));
    AssertCapture asserts;
    node.Apply(nullptr, true);
    EXPECT_TRUE(asserts.contains("pSelTool"));
}

TEST_F(FaceSelectionToolTest, BrushFootprintsOfTheBrushTypes)
{
    // The brush at the middle vertex (2, 2) of the grid, on triangle 20.
    struct Case {
        int nType;
        float fRadius;
        std::size_t nExpected;
    };
    const Case cases[] = {
        {FaceSelectionTool::ConnectedVertices, 1.5f, 8}, // the four quads around the middle vertex
        {FaceSelectionTool::Sphere, 1.5f, 8},
        {FaceSelectionTool::ConnectedTriangles, 0.5f, 6}, // the triangles touching the middle vertex
        {FaceSelectionTool::ConnectedVertices, 0.01f, 1}, // only the brush triangle
    };
    for (const Case& c : cases) {
        m_pTool->SetSelection({}, false, FaceSelectionTool::ReplaceSelection);
        m_pTool->SetBrushTypeParam(c.nType);
        m_pTool->SetBrushRadius(c.fRadius);
        PlaceBrush(Vector3f(2, 2, 0), 20);
        m_pTool->ApplyPaintDab(true);
        EXPECT_EQ(Selection().size(), c.nExpected) << c.nType << " r " << c.fRadius;
        EXPECT_TRUE(Selection().count(20)) << c.nType;
    }
    m_pTool->ApplyPaintDab(false);
    EXPECT_TRUE(Selection().empty());
}

TEST_F(FaceSelectionToolTest, SphereReachesSeparateComponentsConnectedBrushesDoNot)
{
    Build([](gsk::VFTriangleMesh& mesh) {
        meshfix::Grid(mesh, 2);
        // A separate triangle just above the first one.
        const unsigned a = mesh.AppendVertex(Vector3f(0.2f, 0.2f, 0.1f));
        const unsigned b = mesh.AppendVertex(Vector3f(0.8f, 0.2f, 0.1f));
        const unsigned c = mesh.AppendVertex(Vector3f(0.2f, 0.8f, 0.1f));
        mesh.AppendTriangle(a, b, c);
    });
    m_pTool->SetBrushRadius(2.0f);
    for (int nType : {FaceSelectionTool::Sphere, FaceSelectionTool::ConnectedVertices}) {
        m_pTool->SetSelection({}, false, FaceSelectionTool::ReplaceSelection);
        m_pTool->SetBrushTypeParam(nType);
        PlaceBrush(Vector3f(0.5f, 0.5f, 0), 0);
        m_pTool->ApplyPaintDab(true);
        EXPECT_EQ(Selection().count(8), nType == FaceSelectionTool::Sphere ? 1u : 0u) << nType;
    }
}

TEST_F(FaceSelectionToolTest, ExteriorRestrictionAndDeferredDabs)
{
    // Triangles of quad 5 are marked as not exterior.
    Mesh().SetTriangleExtraID(10, 1);
    Mesh().SetTriangleExtraID(11, 1);
    m_pTool->SetBrushTypeParam(FaceSelectionTool::ConnectedVertices);
    m_pTool->SetBrushRadius(1.5f);
    PlaceBrush(Vector3f(1.5f, 1.5f, 0), 10);
    m_pTool->ApplyPaintDab(true);
    EXPECT_TRUE(Selection().empty()) << "a brush on a non-exterior triangle";
    PlaceBrush(Vector3f(2, 2, 0), 20);
    m_pTool->ApplyPaintDab(true);
    EXPECT_EQ(Selection().size(), 6u);
    EXPECT_FALSE(Selection().count(10));
    EXPECT_FALSE(Selection().count(11));

    // Deferred: dabs wait for Update; those left at the end are dropped.
    m_pTool->SetSelection({}, false, FaceSelectionTool::ReplaceSelection);
    m_pTool->SetImmediateMode(false);
    m_pTool->BeginPaintStroke();
    m_pTool->ApplyPaintDab(true);
    EXPECT_TRUE(Selection().empty());
    m_pTool->Update();
    const Triangles afterUpdate = Selection();
    EXPECT_FALSE(afterUpdate.empty());
    PlaceBrush(Vector3f(0.5f, 0.5f, 0), 0);
    m_pTool->ApplyPaintDab(true);
    m_pTool->EndPaintStroke();
    EXPECT_EQ(Selection(), afterUpdate);
    EXPECT_FALSE(m_pTool->IsBusy());
}

TEST_F(FaceSelectionToolTest, CreaseLimitStopsAtFoldsAndMirrorDabDoublesOnThePlane)
{
    // Lift the row y = 4 so that the last row of quads is folded.
    for (unsigned j = 0; j <= 4; ++j)
        Mesh().SetVertex(4 * 5 + j, Vector3f(float(j), 3, 1));
    m_pTool->SetBrushTypeParam(FaceSelectionTool::Sphere);
    m_pTool->SetBrushRadius(10.0f);
    m_pTool->SetCreaseAngleThreshold(80);
    PlaceBrush(Vector3f(0.5f, 0.5f, 0), 0);
    m_pTool->ApplyPaintDab(true);
    EXPECT_EQ(Selection().size(), 24u) << "the flat part only";

    // With the mirror on the plane x = 0.5 through the brush, the mirrored
    // and the main dab coincide.
    m_pTool->SetCreaseAngleThreshold(0);
    m_pTool->SetBrushRadius(0.01f);
    m_pTool->SetSymmetry(true);
    m_pTool->SetOrigin(Vector3f(0.5f, 0, 0));
    PlaceBrush(Vector3f(0.5f, 0.25f, 0), 0);
    const auto footprint = m_pTool->GetBrushFootprint();
    ASSERT_EQ(footprint.size(), 2u);
    EXPECT_EQ(footprint[0], footprint[1]);
    EXPECT_EQ(m_pTool->GetBrushFootprintFrames().size(), 2u);
}

TEST_F(FaceSelectionToolTest, TopologyChangeDuringAStrokeDropsTheBrush)
{
    m_pTool->SetBrushTypeParam(FaceSelectionTool::ConnectedVertices);
    m_pTool->SetBrushRadius(1.01f);
    m_pTool->BeginPaintStroke();
    PlaceBrush(Vector3f(2, 2, 0), 20);
    AssertCapture asserts;
    m_pMeshSO->NotifyMeshChanged(px::MeshSO::e_mesh_change_type(2));
    EXPECT_TRUE(asserts.contains("!m_bBrushing"));
    m_pTool->ApplyPaintDab(true);
    EXPECT_TRUE(Selection().empty());
    m_pTool->EndPaintStroke();

    // Once the tool is gone, the mesh's signal no longer reaches it.
    Manager()->PopTool(true, true);
    m_pTool.reset();
    m_pMeshSO->NotifyMeshChanged(px::MeshSO::e_mesh_change_type(2));
}

TEST_F(FaceSelectionToolTest, GrowingShrinkingAndFloodThresholds)
{
    const std::size_t nRecorded = CountNodes("[FaceSelectionTool - SelectionChanged]");
    m_pTool->SetSelection({20}, false, FaceSelectionTool::ReplaceSelection);
    m_pTool->ExpandRings(true, 0);
    EXPECT_EQ(Selection(), Triangles{20});
    EXPECT_EQ(CountNodes("[FaceSelectionTool - SelectionChanged]"), nRecorded + 1);
    m_pTool->ExpandRings(false, 1);
    EXPECT_GT(Selection().size(), 1u);
    EXPECT_TRUE(Selection().count(20));

    // The whole open grid contracts only from its inner border: with the
    // mesh border kept, there is none, and nothing changes.
    m_pTool->ExpandToConnected(false, false);
    EXPECT_EQ(Selection().size(), 32u);
    m_pTool->ContractRings(false, 1, true);
    EXPECT_EQ(Selection().size(), 32u);
    m_pTool->ContractRings(false, 1, false);
    EXPECT_LT(Selection().size(), 32u);

    // Filling under the brush adds the unselected region bounded by the
    // selection.
    m_pTool->SetSelection({}, false, FaceSelectionTool::ReplaceSelection);
    PlaceBrush(Vector3f(0.5f, 0.25f, 0), 0);
    m_pTool->FillRegionUnderBrush(false, false);
    EXPECT_EQ(Selection().size(), 32u);

    m_pTool->SetExpandMode(FaceSelectionTool::CreaseAngle);
    ASSERT_TRUE(m_pTool->BeginFloodExpand());
    EXPECT_TRUE(m_pTool->IsFloodExpanding());
    m_pTool->SetFloodThreshold(30, false);
    m_pTool->SetFloodThreshold(100, true);
    EXPECT_EQ(m_pTool->GetFloodThreshold(), 90.0f);
    EXPECT_TRUE(m_pTool->EndExpand());
    EXPECT_FALSE(m_pTool->IsBusy());

    m_pTool->SetSelection({}, false, FaceSelectionTool::ReplaceSelection);
    EXPECT_FALSE(m_pTool->BeginGeodesicExpand());
    EXPECT_FALSE(m_pTool->BeginFloodExpand());
    EXPECT_FALSE(m_pTool->IsBusy());
}

TEST_F(FaceSelectionToolTest, SpaceCurveSelectsTheSmallerSideOrTheLassoedPart)
{
    const Vector3f unset(-3.4028235e38f, -3.4028235e38f, -3.4028235e38f);
    // A closed lasso around the middle vertex, seen from above.
    m_pTool->BeginSpaceCurve(Vector3f(0, 0, -1), unset, unset);
    for (const Vector3f& p : {Vector3f(1.5f, 1.5f, 0), Vector3f(2.5f, 1.5f, 0), Vector3f(2.5f, 2.5f, 0),
                              Vector3f(1.5f, 2.5f, 0)})
        m_pTool->AddSpaceCurvePoint(p);
    ASSERT_TRUE(m_pTool->EndSpaceCurve(FaceSelectionTool::ReplaceSelection, true, false));
    // The triangles around the middle vertex (2, 2).
    EXPECT_EQ(Selection(), (Triangles{10, 11, 13, 18, 20, 21}));
    EXPECT_FALSE(m_pTool->IsBusy());
    EXPECT_FALSE(m_pTool->EndSpaceCurve(FaceSelectionTool::ReplaceSelection, true, false));

    // An open stroke across the grid near its left edge selects the
    // smaller side, left of x = 0.5.
    m_pTool->BeginSpaceCurve(Vector3f(0, 0, -1), unset, unset);
    for (float y : {-1.0f, 1.0f, 3.0f, 5.0f})
        m_pTool->AddSpaceCurvePoint(Vector3f(0.5f, y, 0));
    ASSERT_TRUE(m_pTool->EndSpaceCurve(FaceSelectionTool::ReplaceSelection, false, false));
    // The vertices with x = 0 and the triangles around them.
    for (unsigned t : Selection()) {
        unsigned tri[3];
        Mesh().GetTriangle(t, tri);
        EXPECT_TRUE(tri[0] % 5 == 0 || tri[1] % 5 == 0 || tri[2] % 5 == 0) << t;
    }
    EXPECT_EQ(Selection().size(), 8u);
}

TEST_F(FaceSelectionToolTest, ScreenLassoSelectsThroughTheToolCameraInWindowPixels)
{
    auto pCamera = boost::make_shared<gsk::Camera>();
    AssertCapture asserts; // the camera's frame setters report themselves
    pCamera->SetViewport(50, 30, 400, 300);
    pCamera->SetPerspective(60, 4.0f / 3.0f, 1, 100);
    pCamera->SetPosition(Vector3f(2, 2, 10));
    pCamera->SetAxes(Vector3f(-1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, -1));
    Manager()->SetCamera(pCamera);
    unsigned x, y, w, h;
    pCamera->GetViewport(x, y, w, h);
    EXPECT_EQ(std::vector<unsigned>({x, y, w, h}), std::vector<unsigned>({50, 30, 400, 300}));
    // Window pixels have y pointing down from the window's top.
    const auto ToWindow = [&](const Vector3f& p) {
        const Wm4::Vector2<float> q = pCamera->ProjectPoint(p);
        return Wm4::Vector2<float>(q.X() + 50, 30 + 300 - q.Y());
    };
    const std::vector<Vector3f> lasso = {Vector3f(1.5f, 1.5f, 0), Vector3f(2.5f, 1.5f, 0), Vector3f(2.5f, 2.5f, 0),
                                         Vector3f(1.5f, 2.5f, 0)};

    EXPECT_FALSE(m_pTool->EndScreenCurve(FaceSelectionTool::ReplaceSelection, true)) << "no curve begun";
    ASSERT_TRUE(m_pTool->BeginScreenCurve());
    for (const Vector3f& p : lasso)
        m_pTool->AddCurvePoint(ToWindow(p));
    ASSERT_TRUE(m_pTool->EndScreenCurve(FaceSelectionTool::ReplaceSelection, true));
    // The triangles around the middle vertex (2, 2).
    EXPECT_EQ(Selection(), (Triangles{10, 11, 13, 18, 20, 21}));
    EXPECT_FALSE(m_pTool->IsBusy());

    // An open stroke near the left edge selects the smaller side: the
    // vertices with x = 0 and the triangles around them.
    ASSERT_TRUE(m_pTool->BeginScreenCurve());
    for (float y : {-1.0f, 1.0f, 3.0f, 5.0f})
        m_pTool->AddCurvePoint(ToWindow(Vector3f(0.5f, y, 0)));
    ASSERT_TRUE(m_pTool->EndScreenCurve(FaceSelectionTool::ReplaceSelection, false));
    for (unsigned t : Selection()) {
        unsigned tri[3];
        Mesh().GetTriangle(t, tri);
        EXPECT_TRUE(tri[0] % 5 == 0 || tri[1] % 5 == 0 || tri[2] % 5 == 0) << t;
    }
    EXPECT_EQ(Selection().size(), 8u);

    // A cancelled curve selects nothing and a single point ends without
    // a change.
    m_pTool->SetSelection({}, false, FaceSelectionTool::ReplaceSelection);
    ASSERT_TRUE(m_pTool->BeginScreenCurve());
    m_pTool->AddCurvePoint(ToWindow(lasso[0]));
    m_pTool->CancelScreenCurve();
    EXPECT_FALSE(m_pTool->EndScreenCurve(FaceSelectionTool::ReplaceSelection, true));
    ASSERT_TRUE(m_pTool->BeginScreenCurve());
    m_pTool->AddCurvePoint(ToWindow(lasso[0]));
    EXPECT_TRUE(m_pTool->EndScreenCurve(FaceSelectionTool::ReplaceSelection, true));
    EXPECT_TRUE(Selection().empty());
}

TEST_F(FaceSelectionToolTest, SelectVisibleLeavesOccludedTrianglesOut)
{
    Build([](gsk::VFTriangleMesh& mesh) {
        meshfix::Grid(mesh, 4);
        // A sheet above the lower-left corner of the grid (triangles 32, 33).
        const unsigned a = mesh.AppendVertex(Vector3f(0.2f, 0.2f, 1));
        const unsigned b = mesh.AppendVertex(Vector3f(1.8f, 0.2f, 1));
        const unsigned c = mesh.AppendVertex(Vector3f(1.8f, 1.8f, 1));
        const unsigned d = mesh.AppendVertex(Vector3f(0.2f, 1.8f, 1));
        mesh.AppendTriangle(a, b, c);
        mesh.AppendTriangle(a, c, d);
    });
    auto pCamera = boost::make_shared<gsk::Camera>();
    AssertCapture asserts; // the camera's frame setters report themselves
    pCamera->SetPosition(Vector3f(2, 2, 10));
    pCamera->SetAxes(Vector3f(-1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, -1));
    pCamera->SetPerspectiveMode(false);
    Manager()->SetCamera(pCamera);
    m_pTool->SelectVisible(true, FaceSelectionTool::ReplaceSelection);
    const Triangles selected = Selection();
    EXPECT_TRUE(selected.count(32));
    EXPECT_TRUE(selected.count(33));
    EXPECT_TRUE(selected.count(30)) << "the far corner is in plain view";
    EXPECT_FALSE(selected.count(10)) << "quad (1, 1) lies under the sheet";
}

TEST_F(FaceSelectionToolTest, PersistentSelectionFollowsItsToolUntilItDeactivates)
{
    auto pSelection = boost::make_shared<px::PersistentTriangleSelection>(m_pMeshSO);
    pSelection->Initialize();
    const std::set<unsigned> initial{1, 2};
    ASSERT_TRUE(px::PersistentTriangleSelection::ModifySelection(pSelection, initial.begin(), initial.end(),
                                                                 px::PersistentTriangleSelection::Add, true));
    pSelection->SetTool(m_pTool);
    EXPECT_TRUE(pSelection->HasTool());
    EXPECT_EQ(Selection(), (Triangles{1, 2})) << "pushed into the tool";

    m_pTool->SetSelection({5, 6}, true, FaceSelectionTool::ReplaceSelection);
    EXPECT_EQ(pSelection->GetTriangles(), (Triangles{5, 6})) << "read back from the tool's record";

    Manager()->DeactivateTopTool(false);
    EXPECT_FALSE(pSelection->HasTool());
    EXPECT_EQ(pSelection->GetTriangles(), (Triangles{5, 6}));

}

TEST_F(FaceSelectionToolTest, SymmetryFrame)
{
    // Before any change the mirror is the plane x = 0.
    const auto m0 = m_pTool->GetSymmetryMirror();
    EXPECT_EQ(m0[0], -1.0f);
    EXPECT_EQ(m0[5], 1.0f);

    int nTransforms = 0;
    m_pTool->m_TransformSignal.connect([&](boost::shared_ptr<px::Tool>) { ++nTransforms; });
    m_pTool->SetOrigin(m_pTool->GetOrigin() + Vector3f(0.0003f, 0, 0)); // 9e-8 squared: ignored
    m_pTool->SetRotation(m_pTool->GetRotation());
    EXPECT_EQ(nTransforms, 0);

    m_pTool->SetOrigin(Vector3f(1, 0, 0));
    EXPECT_EQ(nTransforms, 1);
    m_pTool->SetNormal(m_pTool->GetReferenceFrame().Z());
    const Wm4::Matrix3<float> identity(false);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(m_pTool->GetRotation()(i / 3, i % 3), identity(i / 3, i % 3), 1e-6f);

    m_pTool->ResetSymmetryFrame();
    EXPECT_EQ(m_pTool->GetNormal(), Vector3f(1, 0, 0));
    const auto m = m_pTool->GetSymmetryMirror();
    const float p[4] = {2, 3, 4, 1};
    float q[3];
    for (int i = 0; i < 3; ++i)
        q[i] = m[4 * i] * p[0] + m[4 * i + 1] * p[1] + m[4 * i + 2] * p[2] + m[4 * i + 3] * p[3];
    EXPECT_FLOAT_EQ(q[0], -2);
    EXPECT_FLOAT_EQ(q[1], 3);
    EXPECT_FLOAT_EQ(q[2], 4);
}

} // namespace
