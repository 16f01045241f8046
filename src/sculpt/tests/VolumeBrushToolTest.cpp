#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libmeshtools/BrushTools/BrushSettingsManager.h"
#include "sculpt/libmeshtools/BrushTools/VolumeBrushTool.h"
#include "sculpt/libmeshtools/Brushes/BrushOperations3D.h"
#include "sculpt/libmeshtools/Brushes/FalloffStamps.h"
#include "sculpt/libmeshtools/Core/ActionHistory.h"
#include "sculpt/libmeshtools/Core/MeshToolsContext.h"
#include "sculpt/libmeshtools/Core/ToolManager.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"
#include "sculpt/libmeshtools/SceneGraph/NonManifoldMeshSO.h"
#include "sculpt/libmeshtools/SceneGraph/Scene.h"

#include "support/MeshConsistency.h"
#include "support/MeshSnapshot.h"
#include "support/SphereFixture.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <functional>
#include <map>
#include <sstream>

namespace {

using gsk::Vector3f;
using px::VolumeBrushTool;

// Positions and normals of every vertex, for exact "restored" checks.
std::vector<float> VertexData(const gsk::VFTriangleMesh& mesh)
{
    std::vector<float> v;
    for (unsigned id = 0; id < mesh.GetMaxVertexID(); ++id) {
        if (!mesh.IsVertex(id))
            continue;
        Vector3f p, n;
        mesh.GetVertex(id, p, &n);
        v.insert(v.end(), {float(id), p.X(), p.Y(), p.Z(), n.X(), n.Y(), n.Z()});
    }
    return v;
}

// (n + 1)^2 vertices over [-1, 1]^2 in the plane z = 0, normals +z.
void FlatGrid(gsk::VFTriangleMesh& m, unsigned n)
{
    const Vector3f up(0, 0, 1);
    for (unsigned i = 0; i <= n; ++i)
        for (unsigned j = 0; j <= n; ++j)
            m.AppendVertex(Vector3f(-1 + 2.0f * j / n, -1 + 2.0f * i / n, 0), &up);
    for (unsigned i = 0; i < n; ++i)
        for (unsigned j = 0; j < n; ++j) {
            const unsigned a = i * (n + 1) + j, b = a + 1, c = a + n + 1, d = c + 1;
            m.AppendTriangle(a, b, d);
            m.AppendTriangle(a, d, c);
        }
}

// The unit sphere with radial normals.
void UnitSphere(gsk::VFTriangleMesh& m)
{
    meshfix::RadialSphere(m, 1, 24, 48);
}

// A context with one mesh object and an active volume brush on it, drawing
// without refinement.
class VolumeBrushToolTest : public ::testing::Test
{
protected:
    void Build(const std::function<void(gsk::VFTriangleMesh&)>& fill)
    {
        m_pContext = boost::make_shared<px::MeshToolsContext>();
        m_pContext->Initialize();
        auto* pMesh = new gsk::VFTriangleMesh();
        fill(*pMesh);
        m_pMeshSO = boost::make_shared<px::MeshSO>();
        m_pMeshSO->SetSurface(boost::make_shared<gsk::GSurface>(pMesh, nullptr, true), false, false);
        m_pContext->GetScene()->AddSceneObject(m_pMeshSO, false);
        m_pTool = VolumeBrushTool::CreateVolumeBrushTool(Manager(), {m_pMeshSO});
        ASSERT_TRUE(m_pTool);
        ASSERT_TRUE(m_pTool->Activate());
        m_pTool->SetPrimaryBrushOp(boost::make_shared<gsk::DrawOp3D>());
        m_pTool->SetEnableRefinement(false);
        m_pTool->SetSize(0.45f);
    }
    boost::shared_ptr<px::ToolManager> Manager() { return m_pContext->GetToolManager(); }
    px::ActionHistory& History() { return *m_pContext->GetActionHistory(); }
    gsk::VFTriangleMesh& Mesh() { return m_pMeshSO->GetSurface()->Mesh(); }

    // One stroke of dabs at the points, each cast straight down (flat) or
    // towards the centre (sphere) from outside.
    void Stroke(const std::vector<Vector3f>& vPoints, float fPressure = 1.0f)
    {
        auto ray = [](const Vector3f& p, Vector3f& o, Vector3f& d) {
            d = -p / p.Length();
            if (std::fabs(p.Z()) < 1e-6f)
                d = Vector3f(0, 0, -1);
            o = p - 3.0f * d;
        };
        Vector3f o, d;
        ray(vPoints.front(), o, d);
        m_pTool->UpdatePosition(o, d);
        m_pTool->BeginStroke(fPressure);
        m_pTool->Update();
        for (std::size_t k = 1; k < vPoints.size(); ++k) {
            ray(vPoints[k], o, d);
            m_pTool->QueueStamp(o, d, fPressure, true, false);
            m_pTool->Update();
        }
        m_pTool->EndStroke();
    }

    boost::shared_ptr<px::MeshToolsContext> m_pContext;
    boost::shared_ptr<px::MeshSO> m_pMeshSO;
    boost::shared_ptr<VolumeBrushTool> m_pTool;
};

TEST_F(VolumeBrushToolTest, IdentityParametersAndDefaults)
{
    Build([](gsk::VFTriangleMesh& m) { FlatGrid(m, 4); });
    EXPECT_EQ(m_pTool->GetToolType(), 36);
    EXPECT_EQ(m_pTool->GetToolName(), "VolBrush");
    EXPECT_TRUE(m_pTool->IsTransient());
    EXPECT_EQ(m_pTool->Accept(), 8);
    EXPECT_EQ(m_pTool->Cancel(), 4);

    std::string sParameters;
    m_pTool->GetParameters().DescribeParameters(sParameters);
    for (const char* name : {"strength", "size", "depth", "volumetric", "symmetric", "surfSnap", "lazyness",
                             "continuous", "enableRefinement", "refine", "reduce", "refineSmooth", "refineAdaptive",
                             "restrictToGroup", "restrictToExterior", "holdBoundary", "preserveGroups",
                             "brushOnTarget", "attractStrength", "origin", "normal", "rotation"})
        EXPECT_NE(sParameters.find(std::string("\"") + name + "\""), std::string::npos) << name;

    // A fresh tool: both sets carry the common defaults.
    auto pFresh = boost::make_shared<VolumeBrushTool>();
    for (bool bSecondary : {false, true}) {
        pFresh->SetSecondaryActive(bSecondary);
        EXPECT_EQ(pFresh->GetStrength(), 0.5f);
        EXPECT_EQ(pFresh->GetDepth(), 0.0f);
        EXPECT_TRUE(pFresh->GetVolumetric());
        EXPECT_TRUE(pFresh->GetEnableRefinement());
        EXPECT_EQ(pFresh->GetRefine(), 0.5f);
        EXPECT_EQ(pFresh->GetReduce(), 0.1f);
        EXPECT_EQ(pFresh->GetRefineSmooth(), 0.05f);
        EXPECT_EQ(pFresh->GetRefineAdaptive(), 0.0f);
    }
}

TEST_F(VolumeBrushToolTest, SettersClampAndActOnlyWhileActive)
{
    Build([](gsk::VFTriangleMesh& m) { FlatGrid(m, 4); });
    struct Case {
        const char* name;
        float value;
        float expected;
    };
    for (const Case& c : {Case{"strength", 1.7f, 1.0f}, Case{"strength", -1, 0.0f}, Case{"depth", -3, -1.0f},
                          Case{"depth", 2, 1.0f}, Case{"size", 10, 3.2f}, Case{"size", 0, 0.00016f},
                          Case{"refine", -0.2f, 0.0f}, Case{"reduce", 1.5f, 1.0f}}) {
        ASSERT_TRUE(m_pTool->GetParameters().SetValue(c.name, c.value)) << c.name;
        float got = -99;
        ASSERT_TRUE(m_pTool->GetParameters().GetValue(c.name, got));
        EXPECT_FLOAT_EQ(got, c.expected) << c.name << " " << c.value;
    }
    // The size reaches both stamps and the shared settings.
    EXPECT_FLOAT_EQ(m_pTool->GetPrimaryStamp()->GetRadius(), 0.00016f);
    EXPECT_FLOAT_EQ(m_pTool->GetSecondaryStamp()->GetRadius(), 0.00016f);
    EXPECT_FLOAT_EQ(Manager()->GetBrushSettingsManager()->GetBrushSize(), 0.00016f);

    // Inactive: the brush values are ignored, the refinement values are not.
    m_pTool->Deactivate();
    m_pTool->SetStrength(0.25f);
    EXPECT_EQ(m_pTool->GetStrength(), 0.0f);
    m_pTool->SetRefine(1.5f);
    EXPECT_EQ(m_pTool->GetRefine(), 1.0f);
}

TEST_F(VolumeBrushToolTest, SwitchingSetsChangesOnlyPerSetValues)
{
    Build([](gsk::VFTriangleMesh& m) { FlatGrid(m, 4); });
    m_pTool->SetStrength(0.9f);
    m_pTool->SetSymmetric(true);
    int nSignals = 0;
    m_pTool->m_RefinementChanged.connect([&] { ++nSignals; });
    m_pTool->SetSecondaryActive(true);
    m_pTool->SetSecondaryActive(true);
    EXPECT_EQ(nSignals, 1);
    EXPECT_NE(m_pTool->GetStrength(), 0.9f);
    EXPECT_EQ(m_pTool->GetSize(), 0.45f);
    EXPECT_TRUE(m_pTool->GetSymmetric());
    m_pTool->SetSecondaryActive(false);
    EXPECT_EQ(m_pTool->GetStrength(), 0.9f);
    // The shared settings remember the primary operation's values.
    EXPECT_EQ(Manager()->GetBrushSettingsManager()->GetOperationParameters(m_pTool->GetPrimaryBrushOp()).strength,
              0.9f);
}

TEST_F(VolumeBrushToolTest, StrokeOnAFlatGridRisesWithFalloffAndUndoesExactly)
{
    Build([](gsk::VFTriangleMesh& m) { FlatGrid(m, 40); });
    const std::vector<float> before = VertexData(Mesh());
    const unsigned nTriangles = Mesh().GetTriangleCount();
    Stroke({Vector3f(0, 0, 0)});

    // Up along the normal, most at the centre, falling off with distance,
    // nothing beyond the brush.
    std::map<int, float> heightByRing;
    for (unsigned v = 0; v < Mesh().GetMaxVertexID(); ++v) {
        Vector3f p;
        Mesh().GetVertex(v, p);
        const float r = std::sqrt(p.X() * p.X() + p.Y() * p.Y());
        EXPECT_GE(p.Z(), 0.0f) << v;
        if (r > 0.45f + 1e-4f)
            EXPECT_EQ(p.Z(), 0.0f) << v;
        const int ring = int(std::lround(r / 0.05f));
        heightByRing[ring] = std::max(heightByRing[ring], p.Z());
    }
    EXPECT_GT(heightByRing[0], 0.0f);
    for (int ring = 1; ring <= 9; ++ring)
        EXPECT_LE(heightByRing[ring], heightByRing[ring - 1] + 1e-6f) << ring;
    EXPECT_EQ(Mesh().GetTriangleCount(), nTriangles);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(Mesh()));

    History().StepBackward(false, false);
    EXPECT_EQ(VertexData(Mesh()), before);
}

TEST_F(VolumeBrushToolTest, StrokeOnASphereMovesOutwardAroundThePole)
{
    Build(UnitSphere);
    const std::vector<float> before = VertexData(Mesh());
    Stroke({Vector3f(0, 0, 1)});
    bool bMoved = false;
    for (unsigned v = 0; v < Mesh().GetMaxVertexID(); ++v) {
        if (!Mesh().IsVertex(v))
            continue;
        Vector3f p;
        Mesh().GetVertex(v, p);
        const float fRadius = p.Length();
        const float fFromPole = (Vector3f(0, 0, 1) - p / fRadius).Length();
        if (fFromPole > 0.5f) {
            EXPECT_NEAR(fRadius, 1.0f, 1e-5f) << v;
            continue;
        }
        EXPECT_GE(fRadius, 1.0f - 1e-5f) << v;
        bMoved |= fRadius > 1.001f;
    }
    EXPECT_TRUE(bMoved);
    History().StepBackward(false, false);
    EXPECT_EQ(VertexData(Mesh()), before);
}

TEST_F(VolumeBrushToolTest, AWholeStrokeIsOneUndoableChange)
{
    Build([](gsk::VFTriangleMesh& m) { FlatGrid(m, 40); });
    const std::vector<float> before = VertexData(Mesh());
    const std::size_t nNodes = History().GetNodeCount();
    std::vector<Vector3f> vDabs;
    for (int k = 0; k < 8; ++k)
        vDabs.emplace_back(-0.4f + 0.1f * float(k), 0.1f, 0);
    Stroke(vDabs);
    // Both ends of the stroke were reached.
    Vector3f a, b;
    Mesh().GetVertex(20 * 41 + 14, a);
    Mesh().GetVertex(20 * 41 + 26, b);
    EXPECT_GT(a.Z(), 0.0f);
    EXPECT_GT(b.Z(), 0.0f);
    // One change record and the guard that closes the interaction.
    EXPECT_EQ(History().GetNodeCount(), nNodes + 2);
    History().StepBackward(false, false);
    EXPECT_EQ(VertexData(Mesh()), before);
}

TEST_F(VolumeBrushToolTest, PressureScalesStrengthBySquareRoot)
{
    float fHeight[2] = {};
    const float fPressure[2] = {1.0f, 0.25f};
    for (int k = 0; k < 2; ++k) {
        Build([](gsk::VFTriangleMesh& m) { FlatGrid(m, 40); });
        Stroke({Vector3f(0, 0, 0)}, fPressure[k]);
        Vector3f p;
        Mesh().GetVertex(20 * 41 + 20, p);
        fHeight[k] = p.Z();
        EXPECT_EQ(m_pTool->GetStrength(), 0.5f);
    }
    ASSERT_GT(fHeight[0], 0.0f);
    EXPECT_LT(fHeight[1], fHeight[0]);
    EXPECT_GT(fHeight[1], 0.0f);
}

TEST_F(VolumeBrushToolTest, SymmetricStrokeChangesTheMirroredSideAlike)
{
    Build([](gsk::VFTriangleMesh& m) { FlatGrid(m, 40); });
    m_pTool->SetSymmetric(true);
    Stroke({Vector3f(0.5f, 0.1f, 0)});
    for (unsigned i = 0; i <= 40; ++i)
        for (unsigned j = 0; j <= 40; ++j) {
            Vector3f p, q;
            Mesh().GetVertex(i * 41 + j, p);
            Mesh().GetVertex(i * 41 + (40 - j), q);
            EXPECT_NEAR(p.Z(), q.Z(), 1e-5f) << i << "," << j;
        }
    Vector3f c;
    Mesh().GetVertex(22 * 41 + 10, c);
    EXPECT_GT(c.Z(), 0.0f);
}

// Vertices and triangles with their IDs; edge IDs are the mesh's own
// bookkeeping and may be handed out anew when triangles come back.
std::string VerticesAndTriangles(const gsk::VFTriangleMesh& mesh)
{
    const std::string s = meshcheck::Snapshot(mesh);
    return s.substr(0, s.find(" e"));
}

TEST_F(VolumeBrushToolTest, RefiningStrokeChangesTopologyAndUndoesAsOneStep)
{
    Build([](gsk::VFTriangleMesh& m) { FlatGrid(m, 10); });
    m_pTool->SetEnableRefinement(true);
    m_pTool->SetRefine(1.0f);
    const std::string before = VerticesAndTriangles(Mesh());
    const unsigned nTriangles = Mesh().GetTriangleCount();
    Stroke({Vector3f(0, 0, 0), Vector3f(0.1f, 0, 0)});
    EXPECT_NE(Mesh().GetTriangleCount(), nTriangles);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(Mesh()));
    History().StepBackward(false, false);
    EXPECT_EQ(Mesh().GetTriangleCount(), nTriangles);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(Mesh()));
    EXPECT_EQ(VerticesAndTriangles(Mesh()), before);
}

// Two parallel sheets: the grid at z = 0 and a copy at z = -fGap.
void TwoSheets(gsk::VFTriangleMesh& m, float fGap)
{
    FlatGrid(m, 20);
    const unsigned nOffset = m.GetMaxVertexID();
    gsk::VFTriangleMesh lower;
    FlatGrid(lower, 20);
    const Vector3f up(0, 0, 1);
    for (unsigned v = 0; v < lower.GetMaxVertexID(); ++v) {
        Vector3f p;
        lower.GetVertex(v, p);
        m.AppendVertex(p - Vector3f(0, 0, fGap), &up);
    }
    for (unsigned t = 0; t < lower.GetMaxTriangleID(); ++t) {
        const unsigned* c = lower.GetTriangle(t);
        m.AppendTriangle(c[0] + nOffset, c[1] + nOffset, c[2] + nOffset);
    }
}

TEST_F(VolumeBrushToolTest, DepthPlacesTheStampInsideThinShellsAndBehindThickOnes)
{
    struct Case {
        float fGap;
        float fDepth;
        float fExpectedZ;
    };
    // Size 1: a shell thinner than the brush takes the stamp to its middle
    // when the depth reaches past it; a thick one puts it depth x size
    // along the ray; a negative depth never uses the middle.
    for (const Case& c : {Case{0.8f, 0.5f, -0.4f}, Case{3.0f, 0.5f, -0.5f}, Case{0.8f, -0.5f, 0.5f},
                          Case{0.8f, 0.0f, 0.0f}}) {
        Build([&](gsk::VFTriangleMesh& m) { TwoSheets(m, c.fGap); });
        m_pTool->SetSize(1.0f);
        m_pTool->SetDepth(c.fDepth);
        m_pTool->QueueStamp(Vector3f(0.03f, 0.07f, 5), Vector3f(0, 0, -1), 1.0f, false, false);
        std::vector<Vector3f> ends, starts, surface;
        m_pTool->GetStampPoints(ends, starts, surface);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_NEAR(ends[0].Z(), c.fExpectedZ, 1e-5f) << c.fGap << " " << c.fDepth;
        EXPECT_NEAR(surface[0].Z(), 0.0f, 1e-6f);
    }
}

TEST_F(VolumeBrushToolTest, OnlyTheFirstStampRequestBeforeAnUpdateCounts)
{
    Build([](gsk::VFTriangleMesh& m) { FlatGrid(m, 20); });
    m_pTool->QueueStamp(Vector3f(0.3f, 0.1f, 5), Vector3f(0, 0, -1), 0.5f, true, false);
    m_pTool->QueueStamp(Vector3f(-0.6f, 0.2f, 5), Vector3f(0, 0, -1), 0.7f, true, false);
    std::vector<Vector3f> ends, starts, surface;
    m_pTool->GetStampPoints(ends, starts, surface);
    EXPECT_NEAR(ends[0].X(), 0.3f, 1e-6f);
    EXPECT_NEAR(ends[0].Y(), 0.1f, 1e-6f);
}

TEST_F(VolumeBrushToolTest, SymmetryFrameMirrorsAndPersistsAcrossActivations)
{
    Build([](gsk::VFTriangleMesh& m) { FlatGrid(m, 20); });
    std::vector<Vector3f> ends, starts, surface;
    m_pTool->GetStampPoints(ends, starts, surface);
    EXPECT_EQ(surface.size(), 1u);

    m_pTool->SetSymmetric(true);
    m_pTool->UpdatePosition(Vector3f(0.3f, 1, 2));
    m_pTool->GetStampPoints(ends, starts, surface);
    ASSERT_EQ(surface.size(), 2u);
    EXPECT_NEAR(surface[1].X(), -0.3f, 1e-6f);
    EXPECT_NEAR(surface[1].Y(), 1.0f, 1e-6f);
    EXPECT_NEAR(surface[1].Z(), 2.0f, 1e-6f);

    // A move within the tolerance is no move.
    int nChanges = 0;
    m_pTool->m_TransformChanged.connect([&] { ++nChanges; });
    m_pTool->SetOrigin(Vector3f(0.0001f, 0, 0));
    EXPECT_EQ(nChanges, 0);
    EXPECT_EQ(m_pTool->GetOrigin(), Vector3f(0, 0, 0));

    m_pTool->SetNormal(Vector3f(0, 0, 2));
    EXPECT_EQ(nChanges, 1);
    EXPECT_NEAR(m_pTool->GetNormal().Z(), 1.0f, 1e-6f);
    m_pTool->Deactivate();
    m_pTool->Activate();
    EXPECT_NEAR(m_pTool->GetNormal().Z(), 1.0f, 1e-6f);
    m_pTool->UpdatePosition(Vector3f(0.3f, 1, 2));
    m_pTool->GetStampPoints(ends, starts, surface);
    EXPECT_NEAR(surface[1].Z(), -2.0f, 1e-6f);
}

TEST_F(VolumeBrushToolTest, VolumetricRegionsReachEveryShellInTheBoxOthersOnlyTheSeedsSheet)
{
    for (bool bVolumetric : {true, false}) {
        Build([](gsk::VFTriangleMesh& m) { TwoSheets(m, 0.1f); });
        m_pTool->SetVolumetric(bVolumetric);
        const unsigned nLowerCentre = 441 + 10 * 21 + 10;
        Vector3f before;
        Mesh().GetVertex(nLowerCentre, before);
        Stroke({Vector3f(0, 0, 0)});
        Vector3f top, lower;
        Mesh().GetVertex(10 * 21 + 10, top);
        Mesh().GetVertex(nLowerCentre, lower);
        EXPECT_GT(top.Z(), 0.0f);
        if (bVolumetric)
            EXPECT_NE(lower.Z(), before.Z());
        else
            EXPECT_EQ(lower.Z(), before.Z());
    }
}

TEST_F(VolumeBrushToolTest, RestrictToGroupKeepsTheFirstGroupAndItsBorder)
{
    // The left half (x < 0) is group 1.
    Build([](gsk::VFTriangleMesh& m) {
        FlatGrid(m, 20);
        for (unsigned t = 0; t < m.GetMaxTriangleID(); ++t)
            if (m.GetTriCentroid(t).X() < 0)
                m.SetTriangleGroup(t, 1);
    });
    m_pTool->SetRestrictToGroup(true);
    Stroke({Vector3f(0.1f, 0, 0), Vector3f(-0.2f, 0, 0)});
    bool bRaised = false;
    for (unsigned v = 0; v < Mesh().GetMaxVertexID(); ++v) {
        Vector3f p;
        Mesh().GetVertex(v, p);
        if (p.X() < 1e-6f)
            EXPECT_EQ(p.Z(), 0.0f) << v;
        bRaised |= p.Z() > 0;
    }
    EXPECT_TRUE(bRaised);
}

TEST_F(VolumeBrushToolTest, ClearedChangedBoundsStayEmptyAfterTheNextUpdate)
{
    Build([](gsk::VFTriangleMesh& m) { FlatGrid(m, 20); });
    m_pTool->UpdatePosition(Vector3f(0, 0, 5), Vector3f(0, 0, -1));
    m_pTool->Update();
    m_pTool->Update();
    EXPECT_TRUE(m_pTool->HasChangedBounds());
    m_pTool->ClearChangedBounds();
    m_pTool->Update();
    EXPECT_FALSE(m_pTool->HasChangedBounds());
}

TEST_F(VolumeBrushToolTest, NotificationsResetsAndInitialization)
{
    Build([](gsk::VFTriangleMesh& m) { FlatGrid(m, 4); });
    // Without a projection target the target options are not offered.
    EXPECT_FALSE(m_pTool->SupportsBrushOnTarget());
    EXPECT_FALSE(m_pTool->SupportsAttractStrength());

    // A colour change announces itself as dynamic change 1.
    std::vector<int> vCodes;
    m_pTool->m_DynamicChangeSignal.connect(
        [&](boost::shared_ptr<px::BrushTool>, px::BrushTool::DynamicChangeType e) { vCodes.push_back(int(e)); });
    gsk::Color4f colour = m_pTool->GetColor();
    colour.g = colour.g == 0.5f ? 0.25f : 0.5f;
    m_pTool->SetColor(colour);
    m_pTool->SetColor(colour);
    EXPECT_EQ(vCodes, std::vector<int>{1});
    EXPECT_EQ(Manager()->GetBrushSettingsManager()->GetBrushColor(), colour);

    // Resetting the filter group resets the brush values of the current set
    // and leaves the filters alone.
    m_pTool->SetStrength(0.9f);
    m_pTool->SetDepth(0.3f);
    m_pTool->SetHoldBoundary(true);
    m_pTool->GetParameters().ResetToDefaults("IBrushFilterProp");
    px::BrushParameters defaults;
    m_pTool->GetPrimaryBrushOp()->GetDefaultParameters(defaults);
    EXPECT_EQ(m_pTool->GetStrength(), defaults.strength);
    EXPECT_EQ(m_pTool->GetDepth(), defaults.depth);
    EXPECT_TRUE(m_pTool->GetHoldBoundary());

    // The refinement reset restores the refinement values only.
    m_pTool->SetRefine(0.9f);
    m_pTool->SetStrength(0.8f);
    m_pTool->GetParameters().ResetToDefaults("IMeshRefinement");
    EXPECT_EQ(m_pTool->GetRefine(), defaults.refine);
    EXPECT_EQ(m_pTool->GetStrength(), 0.8f);

    // Initialization takes the shared values again and clears the target
    // options whatever they were.
    m_pTool->SetAttractStrength(0.7f);
    m_pTool->SetBrushOnTarget(true);
    m_pTool->Initialize(Manager());
    EXPECT_FALSE(m_pTool->GetBrushOnTarget());
    EXPECT_EQ(m_pTool->GetAttractStrength(), 0.0f);
    EXPECT_EQ(m_pTool->GetSize(), 0.45f);
    EXPECT_EQ(m_pTool->GetColor(), colour);
}

TEST(VolumeBrushToolExterior, InteriorTrianglesOfANonManifoldTargetStayWhenRestricted)
{
    for (bool bRestrict : {true, false}) {
        auto pContext = boost::make_shared<px::MeshToolsContext>();
        pContext->Initialize();
        // Two sheets 0.1 apart; the lower one is interior (tagged).
        auto* pMesh = new gsk::VFTriangleMesh();
        TwoSheets(*pMesh, 0.1f);
        const unsigned nFirstLower = pMesh->GetMaxTriangleID() / 2;
        for (unsigned t = nFirstLower; t < pMesh->GetMaxTriangleID(); ++t)
            pMesh->SetTriangleExtraID(t, 7);
        auto pObject = boost::make_shared<px::NonManifoldMeshSO>();
        pObject->SetSurface(boost::make_shared<gsk::GSurface>(pMesh, nullptr, true), false, false);
        pContext->GetScene()->AddSceneObject(pObject, false);
        auto pTool = VolumeBrushTool::CreateVolumeBrushTool(pContext->GetToolManager(), {pObject});
        ASSERT_TRUE(pTool);
        ASSERT_TRUE(pTool->Activate());
        pTool->SetPrimaryBrushOp(boost::make_shared<gsk::DrawOp3D>());
        pTool->SetEnableRefinement(false);
        pTool->SetSize(0.45f);
        pTool->SetRestrictToExterior(bRestrict);
        pTool->UpdatePosition(Vector3f(0, 0, 3), Vector3f(0, 0, -1));
        pTool->BeginStroke(1.0f);
        pTool->Update();
        pTool->EndStroke();
        const gsk::VFTriangleMesh& mesh = pObject->GetSurface()->Mesh();
        Vector3f top, lower;
        mesh.GetVertex(10 * 21 + 10, top);
        mesh.GetVertex(441 + 10 * 21 + 10, lower);
        EXPECT_GT(top.Z(), 0.0f) << bRestrict;
        if (bRestrict)
            EXPECT_EQ(lower.Z(), -0.1f);
        else
            EXPECT_GT(lower.Z(), -0.1f);
    }
}

TEST(VolumeBrushToolWithoutTarget, DoesNothingAndReportsNoApplication)
{
    auto pContext = boost::make_shared<px::MeshToolsContext>();
    pContext->Initialize();
    auto pTool = boost::make_shared<VolumeBrushTool>();
    pTool->Initialize(pContext->GetToolManager());
    EXPECT_TRUE(pTool->Activate());
    EXPECT_TRUE(pTool->UpdatePosition(Vector3f(0, 0, 3), Vector3f(0, 0, -1)));
    pTool->BeginStroke(1.0f);
    EXPECT_FALSE(pTool->IsStroking());
    pTool->Update();
    EXPECT_FALSE(pTool->Apply());
    EXPECT_FALSE(pTool->ApplyDisplacementOnly());
    pTool->EndStroke();
    EXPECT_TRUE(pTool->Deactivate());
}

TEST(VolumeBrushToolCreation, NeedsExactlyOneMeshObject)
{
    auto pContext = boost::make_shared<px::MeshToolsContext>();
    pContext->Initialize();
    auto pMesh = boost::make_shared<px::MeshSO>();
    EXPECT_FALSE(VolumeBrushTool::CreateVolumeBrushTool(pContext->GetToolManager(), {}));
    EXPECT_FALSE(VolumeBrushTool::CreateVolumeBrushTool(pContext->GetToolManager(), {pMesh, pMesh}));
}

} // namespace
