#include "sculpt/libgeometry/geometry/BlockGenerator.h"
#include "sculpt/libgeometry/geometry/PolyLine3.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/MaterialSet.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libmeshtools/Core/ActionHistory.h"
#include "sculpt/libmeshtools/Core/MeshToolsContext.h"
#include "sculpt/libmeshtools/EditTools/EditUtils.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"
#include "sculpt/libmeshtools/SceneGraph/Scene.h"

#include "support/AssertCapture.h"
#include "support/MeshFixtures.h"
#include "support/SurfaceSnapshot.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

TEST(EditUtilsTest, DuplicatesInTheSameCyclicOrderGoInOneUndoStep)
{
    auto pContext = boost::make_shared<px::MeshToolsContext>();
    pContext->Initialize();
    auto* pMesh = new gsk::VFTriangleMesh();
    meshfix::addVertices(*pMesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    pMesh->AppendTriangle(0, 1, 2);
    pMesh->AppendTriangle(1, 2, 0); // the same, rotated
    pMesh->AppendTriangle(2, 1, 0); // reversed: stays
    pMesh->AppendTriangle(2, 0, 1); // the same again
    auto pMeshSO = boost::make_shared<px::MeshSO>();
    pMeshSO->SetSurface(boost::make_shared<gsk::GSurface>(pMesh, nullptr, true), true, false);
    pContext->GetScene()->AddSceneObject(pMeshSO, false);
    px::ActionHistory& history = *pContext->GetActionHistory();
    history.PushInteractionGuard();
    const std::size_t nEntries = history.GetNodeCount();

    px::EditUtils::RemoveDuplicateTriangles(pMeshSO);
    const gsk::VFTriangleMesh& mesh = pMeshSO->GetSurface()->Mesh();
    EXPECT_TRUE(mesh.IsTriangle(0));
    EXPECT_FALSE(mesh.IsTriangle(1));
    EXPECT_TRUE(mesh.IsTriangle(2));
    EXPECT_FALSE(mesh.IsTriangle(3));
    EXPECT_EQ(history.GetNodeCount(), nEntries + 1);

    // Nothing left to remove: nothing recorded.
    px::EditUtils::RemoveDuplicateTriangles(pMeshSO);
    EXPECT_EQ(history.GetNodeCount(), nEntries + 1);
}

TEST(EditUtilsTest, DuplicatedTrianglesShareTheirNewVerticesAndShiftGroups)
{
    gsk::VFTriangleMesh mesh;
    meshfix::Grid(mesh, 1); // vertices 0..3, triangles 0 and 1 sharing 0 and 3
    mesh.SetTriangleGroup(1, 4);
    gsk::IDMap vertexMap(mesh.GetMaxVertexID(), mesh.GetMaxVertexID() + 10, false);
    gsk::IDMap triangleMap(mesh.GetMaxTriangleID(), mesh.GetMaxTriangleID() + 10, false);
    const std::uint32_t nNext = mesh.GetNextGroupID();
    px::EditUtils::DuplicateTriangles(mesh, {0, 1}, vertexMap, &triangleMap);
    EXPECT_EQ(mesh.GetVertexCount(), 8u) << "each shared vertex once";
    const unsigned t0 = triangleMap.GetMapping(0), t1 = triangleMap.GetMapping(1);
    ASSERT_TRUE(mesh.IsTriangle(t0));
    ASSERT_TRUE(mesh.IsTriangle(t1));
    EXPECT_EQ(mesh.GetTriangleGroup(t0), 0 + nNext + 1);
    EXPECT_EQ(mesh.GetTriangleGroup(t1), 4 + nNext + 1);
    unsigned a[3];
    mesh.GetTriangle(t0, a);
    EXPECT_EQ(a[0], vertexMap.GetMapping(0));
    EXPECT_GT(mesh.GetNextGroupID(), mesh.GetTriangleGroup(t1));
}

// A mesh scene object in the scene of a fresh tools context, with an
// interaction guard pushed so that one undo step goes back to it.
struct EditScene {
    boost::shared_ptr<px::MeshToolsContext> pContext = boost::make_shared<px::MeshToolsContext>();
    boost::shared_ptr<px::MeshSO> pMeshSO = boost::make_shared<px::MeshSO>();
    std::size_t nEntries = 0;

    explicit EditScene(void (*fill)(gsk::VFTriangleMesh&), const char* sMaterial = nullptr)
    {
        pContext->Initialize();
        auto* pMesh = new gsk::VFTriangleMesh();
        fill(*pMesh);
        auto pSurface = boost::make_shared<gsk::GSurface>(pMesh, nullptr, true);
        if (sMaterial) {
            const int nID = pSurface->GetMaterials(true)->AddMaterial(sMaterial)->GetID();
            pSurface->GetUVLayerMesh(0, true)->InitializeFromVertexUVs(*pMesh, std::uint32_t(nID));
        }
        pMeshSO->SetSurface(pSurface, true, false);
        pContext->GetScene()->AddSceneObject(pMeshSO, false);
        History().PushInteractionGuard();
        nEntries = History().GetNodeCount();
    }
    px::ActionHistory& History() { return *pContext->GetActionHistory(); }
    gsk::GSurface& Surface() { return *pMeshSO->GetSurface(); }
    gsk::VFTriangleMesh& Mesh() { return Surface().Mesh(); }
    std::size_t NewEntries() { return History().GetNodeCount() - nEntries; }
    // Closes the step with a guard and goes back to the one before it.
    void Undo()
    {
        History().PushInteractionGuard();
        History().StepBackward(false, true);
    }
    void Redo() { History().StepForward(false, true); }
};

// An open fan of n triangles around a centre at x = fOffset.
void AddFan(gsk::VFTriangleMesh& mesh, unsigned n, float fOffset)
{
    const unsigned c = mesh.AppendVertex(gsk::Vector3f(fOffset, 0, 0));
    for (unsigned i = 0; i <= n; ++i)
        mesh.AppendVertex(gsk::Vector3f(fOffset + std::cos(0.5f * float(i)), std::sin(0.5f * float(i)), 0));
    for (unsigned i = 0; i < n; ++i)
        mesh.AppendTriangle(c, c + 1 + i, c + 2 + i);
}

// Components: A = triangles 0-1, B = 2-5 (the largest), C = 6.
void ThreeComponents(gsk::VFTriangleMesh& mesh)
{
    AddFan(mesh, 2, 0);
    AddFan(mesh, 4, 10);
    AddFan(mesh, 1, 20);
}

void BowTie(gsk::VFTriangleMesh& mesh) { meshfix::BowTie(mesh); }
void ClosedFan(gsk::VFTriangleMesh& mesh) { meshfix::Fan(mesh); }

TEST(EditUtilsTest, SplitNonManifoldVerticesUndoesAndRedoesExactly)
{
    EditScene scene(BowTie);
    const meshfix::SurfaceSnapshot before = meshfix::Snapshot(scene.Surface());

    ASSERT_TRUE(px::EditUtils::SplitNonManifoldVertices(scene.pMeshSO));
    EXPECT_EQ(scene.NewEntries(), 1u);
    const gsk::VFTriangleMesh& mesh = scene.Mesh();
    EXPECT_EQ(mesh.GetVertexCount(), 8u) << "the touching vertex becomes two";
    for (unsigned t = 0; t < 4; ++t)
        EXPECT_TRUE(mesh.IsTriangle(t)) << "triangles keep their IDs";
    EXPECT_NE(mesh.GetTriVertexID(0, 0), mesh.GetTriVertexID(2, 0));
    const meshfix::SurfaceSnapshot after = meshfix::Snapshot(scene.Surface());

    scene.Undo();
    EXPECT_EQ(meshfix::Snapshot(scene.Surface()), before);
    scene.Redo();
    EXPECT_EQ(meshfix::Snapshot(scene.Surface()), after);
}

TEST(EditUtilsTest, SplitNonManifoldVerticesOnAManifoldMeshChangesAndRecordsNothing)
{
    EditScene scene(ClosedFan);
    const meshfix::SurfaceSnapshot before = meshfix::Snapshot(scene.Surface());
    EXPECT_FALSE(px::EditUtils::SplitNonManifoldVertices(scene.pMeshSO));
    EXPECT_EQ(scene.NewEntries(), 0u);
    EXPECT_EQ(meshfix::Snapshot(scene.Surface()), before);
}

using SeparateFn = bool (*)(boost::shared_ptr<px::MeshSO>, unsigned, gsk::IDMap*);

struct SeparateCase {
    const char* name;
    SeparateFn separate;
};

const SeparateCase kSeparations[] = {
    {"recorded", px::EditUtils::SeparateComponents},
    {"in place", px::EditUtils::SeparateComponentsInPlace},
};

TEST(EditUtilsTest, SeparationKeepsTheLargestInPlaceAndRenumbersOrDropsTheOthers)
{
    struct MinimumCase {
        unsigned nMin;
        bool bKeepA, bKeepC;
    };
    const MinimumCase minimums[] = {{1, true, true}, {2, true, false}, {5, false, false}};
    for (const SeparateCase& sc : kSeparations)
        for (const MinimumCase& mc : minimums) {
            SCOPED_TRACE(std::string(sc.name) + ", minimum " + std::to_string(mc.nMin));
            EditScene scene(ThreeComponents);
            gsk::IDMap map;
            const meshfix::MeshSnapshot before = meshfix::Snapshot(scene.Mesh());
            EXPECT_TRUE(sc.separate(scene.pMeshSO, mc.nMin, &map));
            const gsk::VFTriangleMesh& mesh = scene.Mesh();
            EXPECT_EQ(mesh.GetTriangleCount(), 4u + (mc.bKeepA ? 2u : 0u) + (mc.bKeepC ? 1u : 0u));
            for (unsigned t = 2; t < 6; ++t) {
                EXPECT_EQ(map.GetMapping(t), t);
                EXPECT_EQ(before.triangles.at(t), meshfix::Snapshot(mesh).triangles.at(t));
            }
            auto expectMoved = [&](unsigned t, bool bKept) {
                const unsigned tNew = map.GetMapping(t);
                if (!bKept) {
                    EXPECT_EQ(tNew, gsk::IMesh::InvalidID) << t;
                    return;
                }
                ASSERT_TRUE(mesh.IsTriangle(tNew)) << t;
                EXPECT_TRUE(tNew < 2 || tNew > 5) << "the largest component's IDs stay its own";
                gsk::Vector3f p;
                mesh.GetTriVertex(tNew, 0, p);
                EXPECT_EQ(p, gsk::Vector3f(t < 2 ? 0.0f : 20.0f, 0, 0)) << "same corners for " << t;
                EXPECT_GT(mesh.GetTriangleGroup(tNew), 0u) << "face groups shifted above those in use";
            };
            for (unsigned t : {0u, 1u})
                expectMoved(t, mc.bKeepA);
            expectMoved(6, mc.bKeepC);
        }
}

TEST(EditUtilsTest, SeparationOfASingleComponentOnlyFillsTheIdentityMap)
{
    auto oneWithGap = [](gsk::VFTriangleMesh& mesh) {
        meshfix::Grid(mesh, 1);
        mesh.RemoveTriangle(0);
    };
    for (const SeparateCase& sc : kSeparations) {
        SCOPED_TRACE(sc.name);
        EditScene scene(oneWithGap);
        const meshfix::SurfaceSnapshot before = meshfix::Snapshot(scene.Surface());
        gsk::IDMap map;
        EXPECT_TRUE(sc.separate(scene.pMeshSO, 1, &map));
        EXPECT_EQ(map.GetMapping(0), gsk::IMesh::InvalidID);
        EXPECT_EQ(map.GetMapping(1), 1u);
        EXPECT_EQ(scene.NewEntries(), 0u);
        EXPECT_EQ(meshfix::Snapshot(scene.Surface()), before);
    }
}

TEST(EditUtilsTest, OfTwoEqualLargestComponentsTheFirstStays)
{
    auto twoEqual = [](gsk::VFTriangleMesh& mesh) {
        AddFan(mesh, 2, 0);
        AddFan(mesh, 2, 10);
    };
    for (const SeparateCase& sc : kSeparations) {
        SCOPED_TRACE(sc.name);
        EditScene scene(twoEqual);
        gsk::IDMap map;
        sc.separate(scene.pMeshSO, 1, &map);
        EXPECT_EQ(map.GetMapping(0), 0u);
        EXPECT_EQ(map.GetMapping(1), 1u);
        EXPECT_EQ(scene.Mesh().GetTriangleCount(), 4u);
        for (unsigned t : {2u, 3u}) {
            ASSERT_TRUE(scene.Mesh().IsTriangle(map.GetMapping(t))) << t;
            gsk::Vector3f p;
            scene.Mesh().GetTriVertex(map.GetMapping(t), 0, p);
            EXPECT_EQ(p, gsk::Vector3f(10, 0, 0)) << t;
        }
    }
}

TEST(EditUtilsTest, SeparatedComponentsKeepTheirUVsAndMaterialAndOneUndoStepRestoresTheSurface)
{
    EditScene scene(ThreeComponents, "skin");
    const meshfix::SurfaceSnapshot before = meshfix::Snapshot(scene.Surface());
    AssertCapture capture;
    gsk::IDMap map;
    ASSERT_TRUE(px::EditUtils::SeparateComponents(scene.pMeshSO, 2, &map));
    EXPECT_TRUE(capture.reports.empty()) << capture.reports.front();

    const gsk::UVLayerMesh& layer = *scene.Surface().GetUVLayerMesh(0, false);
    EXPECT_EQ(layer.GetTriangleCount(), scene.Mesh().GetTriangleCount()) << "the dropped component's UVs went too";
    for (unsigned t : {0u, 1u}) {
        const unsigned tNew = map.GetMapping(t);
        ASSERT_TRUE(layer.IsTriangle(tNew)) << t;
        const auto pMaterial = scene.Surface().GetMaterials()->GetMaterial(int(layer.GetTriangleGroup(tNew)));
        ASSERT_TRUE(pMaterial) << "UV triangle " << tNew << " lost its material";
        EXPECT_EQ(pMaterial->GetName(), "skin");
    }
    const meshfix::SurfaceSnapshot after = meshfix::Snapshot(scene.Surface());

    scene.Undo();
    EXPECT_EQ(meshfix::Snapshot(scene.Surface()), before);
    scene.Redo();
    // The separated component's copy of "skin" comes back too, although the
    // set already holds a material of that name.
    EXPECT_EQ(meshfix::Snapshot(scene.Surface()), after);
    EXPECT_TRUE(capture.reports.empty()) << capture.reports.front();
}

// A closed box of half size 1 around the origin, 4 steps a side.
void CutBox(gsk::VFTriangleMesh& mesh)
{
    gsk::BlockGenerator block;
    block.m_fHalfExtent1 = block.m_fHalfExtent2 = block.m_fHalfExtent3 = 1;
    block.m_nSteps1 = block.m_nSteps2 = block.m_nSteps3 = 4;
    block.m_vCenter = gsk::Vector3f(0, 0, 0);
    block.m_vAxis1 = gsk::Vector3f(1, 0, 0);
    block.m_vAxis2 = gsk::Vector3f(0, 1, 0);
    block.m_vAxis3 = gsk::Vector3f(0, 0, 1);
    block.m_nGroupID = 0;
    block.Generate(mesh);
}

TEST(EditUtilsTest, CutAlongPolylineKeepsOneSideInOneUndoStepOrChangesNothing)
{
    gsk::PolyLine3<float> square;
    for (const auto& [x, y] : std::vector<std::pair<float, float>>{{-0.6f, -0.6f}, {0.6f, -0.6f}, {0.6f, 0.6f}, {-0.6f, 0.6f}})
        square.AppendPoint(gsk::Vector3f(x, y, 2));
    struct Case {
        const char* name;
        gsk::PolyLine3<float> curve;
        gsk::Vector3f vReference;
        bool bCut;
    };
    const Case cases[] = {
        {"square seen from above", square, gsk::Vector3f(0, 0, -1), true},
        {"reference point unset", square, gsk::Vector3f(0, 0, 0), false},
        {"no curve", gsk::PolyLine3<float>(), gsk::Vector3f(0, 0, -1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditScene scene(CutBox);
        const meshfix::SurfaceSnapshot before = meshfix::Snapshot(scene.Surface());
        // Capped (first option 1), plain cut setting (second option 0).
        EXPECT_EQ(px::EditUtils::CutAlongPolyline(scene.pMeshSO, c.curve, c.vReference, 1, 0), c.bCut);
        if (!c.bCut) {
            EXPECT_EQ(scene.NewEntries(), 0u);
            EXPECT_EQ(meshfix::Snapshot(scene.Surface()), before);
            continue;
        }
        // The prism inside the square stays, closed by its caps.
        for (unsigned v : scene.Mesh().Vertices()) {
            gsk::Vector3f p;
            scene.Mesh().GetVertex(v, p);
            EXPECT_LE(std::fabs(p[0]), 0.6f + 1e-5f);
            EXPECT_LE(std::fabs(p[1]), 0.6f + 1e-5f);
        }
        EXPECT_EQ(scene.NewEntries(), 1u);
        const meshfix::SurfaceSnapshot after = meshfix::Snapshot(scene.Surface());
        scene.Undo();
        EXPECT_EQ(meshfix::Snapshot(scene.Surface()), before);
        scene.Redo();
        EXPECT_EQ(meshfix::Snapshot(scene.Surface()).mesh, after.mesh);
    }
}

// Sorted vertex positions of the mesh's triangles.
std::vector<std::array<float, 3>> UsedPositions(const gsk::VFTriangleMesh& mesh)
{
    std::vector<std::array<float, 3>> v;
    for (unsigned t : mesh.Triangles())
        for (int k = 0; k < 3; ++k) {
            gsk::Vector3f p;
            mesh.GetTriVertex(t, k, p);
            v.push_back({p[0], p[1], p[2]});
        }
    std::sort(v.begin(), v.end());
    return v;
}

TEST(EditUtilsTest, ReplacedMeshContentsComeInThroughTheFileTransformAndGoInOneUndoStep)
{
    for (bool bRecord : {true, false}) {
        SCOPED_TRACE(bRecord);
        EditScene scene(ThreeComponents);
        gsk::MeshFileTransform transform;
        transform.vScale = {2, 2, 2};
        transform.vTranslation = {0, 0, 5};
        scene.pMeshSO->SetFileTransform(transform, false);
        const meshfix::SurfaceSnapshot before = meshfix::Snapshot(scene.Surface());

        auto* pIncoming = new gsk::VFTriangleMesh();
        meshfix::Grid(*pIncoming, 2);
        auto pSource = boost::make_shared<gsk::GSurface>(pIncoming, nullptr, true);
        const meshfix::MeshSnapshot sourceBefore = meshfix::Snapshot(*pIncoming);
        gsk::VFTriangleMesh expected;
        meshfix::Grid(expected, 2);
        for (unsigned v : expected.Vertices()) {
            gsk::Vector3f p;
            expected.GetVertex(v, p);
            const auto q = transform.TransformPointf({p[0], p[1], p[2]});
            expected.SetVertex(v, gsk::Vector3f(q[0], q[1], q[2]));
        }

        scene.pMeshSO->ReplaceMeshContents(pSource, bRecord, false);
        EXPECT_EQ(meshfix::Snapshot(*pIncoming), sourceBefore) << "an unshared source stays as it was";
        EXPECT_EQ(scene.Mesh().GetTriangleCount(), expected.GetTriangleCount());
        EXPECT_EQ(scene.Mesh().GetVertexCount(), expected.GetVertexCount()) << "no vertex of the old mesh stays";
        EXPECT_EQ(UsedPositions(scene.Mesh()), UsedPositions(expected));
        std::size_t nSurfaceNodes = 0;
        for (std::size_t i = 0; i < scene.History().GetNodeCount(); ++i)
            nSurfaceNodes += scene.History().GetNode(i)->GetHistoryNode()->GetName() == "[MeshSO - SurfaceChanged]";
        EXPECT_EQ(nSurfaceNodes, bRecord ? 1u : 0u);
        if (bRecord) {
            const meshfix::SurfaceSnapshot after = meshfix::Snapshot(scene.Surface());
            scene.Undo();
            EXPECT_EQ(meshfix::Snapshot(scene.Surface()), before);
            scene.Redo();
            EXPECT_EQ(meshfix::Snapshot(scene.Surface()).mesh, after.mesh);
        }
    }
}

TEST(EditUtilsTest, RemovedDuplicatesTakeTheirUVTrianglesAlongAndComeBackOnUndo)
{
    auto withCopy = [](gsk::VFTriangleMesh& mesh) {
        meshfix::Grid(mesh, 1);
        mesh.AppendTriangle(0, 1, 3); // repeats triangle 0
    };
    EditScene scene(withCopy, "skin");
    const meshfix::SurfaceSnapshot before = meshfix::Snapshot(scene.Surface());
    px::EditUtils::RemoveDuplicateTriangles(scene.pMeshSO);
    EXPECT_FALSE(scene.Mesh().IsTriangle(2));
    EXPECT_FALSE(scene.Surface().GetUVLayerMesh(0, false)->IsTriangle(2));
    scene.Undo();
    EXPECT_EQ(meshfix::Snapshot(scene.Surface()), before);
}

} // namespace
