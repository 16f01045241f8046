#include "sculpt/libgeometry/base/BinarySerializer.h"
#include "sculpt/libgeometry/base/SceneArchive.h"
#include "sculpt/libgeometry/geometry/SerializerRecord.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshChange.h"
#include "sculpt/libgeometry/mesh/MeshChangeSet.h"
#include "sculpt/libgeometry/mesh/MeshTransform.h"
#include "sculpt/libgeometry/mesh/SurfaceChange.h"
#include "sculpt/libgeometry/mesh/VertexChange.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSOHistoryNodes.h"
#include "sculpt/libmeshtools/SceneGraph/Scene.h"
#include "sculpt/tests/support/AssertCapture.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cfloat>

namespace {

using px::MeshSO;

boost::shared_ptr<gsk::GSurface> SurfaceOf(void (*build)(gsk::VFTriangleMesh&))
{
    auto pSurface = boost::make_shared<gsk::GSurface>();
    build(pSurface->Mesh());
    return pSurface;
}

boost::shared_ptr<MeshSO> MeshObject(void (*build)(gsk::VFTriangleMesh&) = meshfix::Tetrahedron)
{
    auto pObject = boost::make_shared<MeshSO>();
    pObject->SetSurface(SurfaceOf(build), false, false);
    return pObject;
}

// An object in a scene without an action history records its nodes; they
// reach the scene (which drops them) and this list.
struct RecordedNodes {
    std::vector<boost::shared_ptr<px::SOHistoryNode>> nodes;
    boost::shared_ptr<px::Scene> pScene = boost::make_shared<px::Scene>(boost::weak_ptr<px::MeshToolsContext>());

    void Watch(const boost::shared_ptr<MeshSO>& pObject)
    {
        pScene->AddSceneObject(pObject, false);
        pObject->m_sigHistoryNode.connect([this](boost::shared_ptr<px::SOHistoryNode> p) { nodes.push_back(p); });
    }
    template <typename Node>
    int Count() const
    {
        int n = 0;
        for (const auto& p : nodes)
            n += boost::dynamic_pointer_cast<Node>(p) != nullptr;
        return n;
    }
};

std::vector<float> Positions(const gsk::VFTriangleMesh& mesh)
{
    std::vector<float> v;
    for (unsigned vID = 0; vID < mesh.GetMaxVertexID(); ++vID) {
        if (!mesh.IsVertex(vID))
            continue;
        gsk::Vector3f p;
        mesh.GetVertex(vID, p);
        v.insert(v.end(), {p[0], p[1], p[2]});
    }
    return v;
}

TEST(MeshSOTest, CloneOwnsItsSurfaceAndKeepsTheFrame)
{
    auto pSource = MeshObject();
    px::Frame3f far;
    far.Origin = Wm4::Vector3<float>(50, 50, 50);
    pSource->SetLocalFrame(far, false);

    auto pClone = boost::dynamic_pointer_cast<MeshSO>(pSource->Clone());
    ASSERT_NE(pClone, nullptr);
    EXPECT_NE(pClone->GetSurface(), pSource->GetSurface());
    EXPECT_NE(pClone->GetID(), pSource->GetID());
    EXPECT_EQ(pClone->GetLocalFrame().Origin, far.Origin);

    pClone->GetSurface()->Mesh().SetVertex(0, gsk::Vector3f(9, 9, 9));
    gsk::Vector3f p;
    pSource->GetSurface()->Mesh().GetVertex(0, p);
    EXPECT_EQ(p, gsk::Vector3f(0, 0, 0));
}

TEST(MeshSOTest, NotifyMeshChangedAnnouncesKindAndOneTextureSignalPerMaterial)
{
    auto pObject = MeshObject();
    std::vector<int> vKinds;
    int nTextures = 0;
    pObject->m_sigMeshChangeType.connect([&](MeshSO*, MeshSO::e_mesh_change_type e) { vKinds.push_back(e); });
    pObject->m_sigTextureChanged.connect([&](MeshSO*, boost::shared_ptr<gsk::Material>, Wm4::AxisAlignedBox2<int> box) {
        ++nTextures;
        EXPECT_EQ(box.Min[0], -2147483647);
        EXPECT_EQ(box.Max[1], 2147483647);
    });
    pObject->NotifyMeshChanged(MeshSO::e_mesh_change_type(0));
    EXPECT_EQ(nTextures, 0); // no material set, none is made
    EXPECT_EQ(pObject->GetSurface()->GetMaterials(), nullptr);

    gsk::MaterialSetPtr pMaterials = pObject->GetSurface()->GetMaterials(true);
    for (const char* sName : {"a", "b", "c"})
        pMaterials->AddMaterial(sName);
    pObject->NotifyMeshChanged(MeshSO::e_mesh_change_type(2));
    EXPECT_EQ(nTextures, 3);
    EXPECT_EQ(vKinds, std::vector<int>({0, 2}));
}

TEST(MeshSOTest, ChangeOutsideTheFrameMovesItToTheNewCentreAndRecordsIt)
{
    auto pObject = MeshObject(meshfix::Triangle);
    RecordedNodes recorded;
    recorded.Watch(pObject);
    pObject->GetSurface()->Mesh().SetVertex(0, gsk::Vector3f(10, 10, 0));
    pObject->GetSurface()->Mesh().SetVertex(1, gsk::Vector3f(12, 10, 0));
    pObject->GetSurface()->Mesh().SetVertex(2, gsk::Vector3f(10, 12, 0));
    pObject->NotifyGeometryModified(false);

    EXPECT_EQ(pObject->GetLocalFrame().Origin, Wm4::Vector3<float>(11, 11, 0));
    ASSERT_EQ(recorded.Count<px::MeshSOLocalFrameChangedHistoryNode>(), 1);
    auto pNode = boost::dynamic_pointer_cast<px::MeshSOLocalFrameChangedHistoryNode>(recorded.nodes.back());
    EXPECT_EQ(pNode->GetMemorySize(), 192u);

    // Undo gives back the old origin as well.
    pNode->UndoRedo(pObject, false);
    EXPECT_EQ(pObject->GetLocalFrame().Origin, Wm4::Vector3<float>(0, 0, 0));
}

TEST(MeshSOTest, ReplaceSurfaceRecordsOnceAndUndoSwapsTheSameSurfaces)
{
    auto pObject = MeshObject();
    RecordedNodes recorded;
    recorded.Watch(pObject);
    const auto pFirst = pObject->GetSurface();
    pObject->ReplaceSurface(pFirst, true); // the surface it holds: nothing
    EXPECT_TRUE(recorded.nodes.empty());

    const auto pSecond = SurfaceOf(meshfix::Tetrahedron);
    pObject->ReplaceSurface(pSecond, true);
    ASSERT_EQ(recorded.Count<px::MeshSOMeshReplacedHistoryNode>(), 1);
    auto pNode = boost::dynamic_pointer_cast<px::MeshSOMeshReplacedHistoryNode>(recorded.nodes.front());
    for (int i = 0; i < 2; ++i) {
        pNode->UndoRedo(pObject, false);
        EXPECT_EQ(pObject->GetSurface(), pFirst);
        pNode->UndoRedo(pObject, true);
        EXPECT_EQ(pObject->GetSurface(), pSecond);
    }
}

TEST(MeshSOTest, ObjectOutsideASceneChangesButRecordsNothing)
{
    auto pObject = MeshObject();
    std::vector<boost::shared_ptr<px::SOHistoryNode>> vNodes;
    pObject->m_sigHistoryNode.connect([&](boost::shared_ptr<px::SOHistoryNode> p) { vNodes.push_back(p); });
    int nChanged = 0;
    pObject->m_sigMeshChanged.connect([&](MeshSO*) { ++nChanged; });
    pObject->ReplaceSurface(SurfaceOf(meshfix::Triangle), true);
    EXPECT_EQ(nChanged, 1);
    EXPECT_TRUE(vNodes.empty());
}

TEST(MeshSOTest, VertexEditClosedPartialKeepsItsRegionAndUndoes)
{
    auto pObject = MeshObject();
    RecordedNodes recorded;
    recorded.Watch(pObject);
    gsk::VFTriangleMesh& mesh = pObject->GetSurface()->Mesh();
    const std::vector<float> vBefore = Positions(mesh);

    auto pChange = boost::make_shared<gsk::VertexChange>();
    pObject->BeginExternalChange();
    gsk::Vector3f vOld;
    mesh.GetVertex(3, vOld);
    mesh.SetVertex(3, gsk::Vector3f(0, 0, 0.5f));
    const gsk::Vector3f vNormal(0, 0, 1);
    const gsk::Color4f color(1, 1, 1, 1);
    pChange->RecordVertex(mesh, 3, vOld, vNormal, color, gsk::Vector3f(0, 0, 0.5f), vNormal, color);
    std::vector<int> vKinds;
    pObject->m_sigMeshChangeType.connect([&](MeshSO*, MeshSO::e_mesh_change_type e) { vKinds.push_back(e); });
    pObject->EndExternalChange(pChange, true);

    EXPECT_TRUE(pObject->IsDirtyBoundsValid());
    EXPECT_EQ(vKinds, std::vector<int>({1}));
    ASSERT_EQ(recorded.Count<px::MeshSOVertexChangedHistoryNode>(), 1);
    recorded.nodes.back()->UndoRedo(pObject, false);
    EXPECT_EQ(Positions(mesh), vBefore);

    // Closed without bPartial the dirty region is dropped.
    pObject->BeginExternalChange();
    pObject->EndExternalChange(boost::make_shared<gsk::VertexChange>(), false);
    EXPECT_FALSE(pObject->IsDirtyBoundsValid());
}

TEST(MeshSOTest, EditProtocolMisuseIsReportedAndGoesOn)
{
    auto pObject = MeshObject();
    AssertCapture capture;
    pObject->BeginExternalChange();
    pObject->BeginExternalChange();
    pObject->NotifyGeometryModified(true);
    pObject->CancelExternalChange();
    pObject->EndExternalChange(boost::make_shared<gsk::VertexChange>(), true);
    ASSERT_EQ(capture.reports.size(), 3u);
    EXPECT_TRUE(capture.contains("! m_bInExternalChange"));
    EXPECT_TRUE(capture.contains("- !m_bInExternalChange"));
    EXPECT_TRUE(capture.contains("- m_bInExternalChange"));
    EXPECT_TRUE(capture.contains("Src/libmeshtools/SceneGraph/MeshSO"));
}

TEST(MeshSOTest, ChangeKindsOfCompositeRecords)
{
    auto vertexOnly = boost::make_shared<gsk::MeshChangeSet>();
    vertexOnly->AppendChange(boost::make_shared<gsk::VertexChange>());
    auto nested = boost::make_shared<gsk::MeshChangeSet>();
    nested->AppendChange(boost::make_shared<gsk::VertexChange>());
    auto inner = boost::make_shared<gsk::MeshChangeSet>();
    inner->AppendChange(boost::make_shared<gsk::MeshChange>());
    nested->AppendChange(inner);
    EXPECT_EQ(MeshSO::GetChangeType(gsk::MeshChangeSet()), 0);
    EXPECT_EQ(MeshSO::GetChangeType(*vertexOnly), 1);
    EXPECT_EQ(MeshSO::GetChangeType(*nested), 2);

    gsk::SurfaceChange surface;
    EXPECT_EQ(MeshSO::GetChangeType(surface), 0);
    surface.AppendChange(vertexOnly);
    EXPECT_EQ(MeshSO::GetChangeType(surface), 1);
    auto pNested = boost::make_shared<gsk::SurfaceChange>();
    pNested->AppendChange(boost::make_shared<gsk::MeshChange>());
    surface.AppendChange(pNested);
    EXPECT_EQ(MeshSO::GetChangeType(surface), 2);
}

TEST(MeshSOTest, AccumulatingTriangleChangesStopsAtVertexAndWholeMeshRecords)
{
    MeshSO object;
    gsk::VFTriangleMesh mesh;
    meshfix::Grid(mesh, 2);
    // Removes triangles 0 and 1 of the grid.
    auto pRemove = boost::make_shared<gsk::MeshChange>();
    pRemove->RecordRemovedTriangles(mesh, {0, 1}, nullptr);
    auto pRemoveNode = boost::make_shared<px::MeshSOMeshChangedHistoryNode>();
    pRemoveNode->m_pChange = pRemove;

    std::set<unsigned> removed, added;
    EXPECT_EQ(object.AccumulateTriangleChanges(pRemoveNode, removed, added), 0);
    EXPECT_EQ(removed, std::set<unsigned>({0, 1}));

    // A frame record is none of the mesh's business.
    EXPECT_EQ(object.AccumulateTriangleChanges(boost::make_shared<px::MeshSOLocalFrameChangedHistoryNode>(), removed,
                                               added),
              0);
    EXPECT_EQ(removed.size(), 2u);

    auto pSetNode = boost::make_shared<px::MeshSOMeshChangedSetHistoryNode>();
    pSetNode->m_pChange = boost::make_shared<gsk::MeshChangeSet>();
    pSetNode->m_pChange->AppendChange(pRemove);
    pSetNode->m_pChange->AppendChange(boost::make_shared<gsk::VertexChange>());
    EXPECT_EQ(object.AccumulateTriangleChanges(pSetNode, removed, added), 1);
    EXPECT_TRUE(removed.empty() && added.empty());

    removed = {4};
    EXPECT_EQ(object.AccumulateTriangleChanges(boost::make_shared<px::MeshSOTransformedHistoryNode>(), removed, added),
              2);
    EXPECT_TRUE(removed.empty());
}

TEST(MeshSOTest, TransformReplaysBothWaysAndSaysWhichWay)
{
    auto pObject = MeshObject();
    const std::vector<float> vBefore = Positions(pObject->GetSurface()->Mesh());
    gsk::MeshFileTransform shift;
    shift.vTranslation = {1, 2, 3};
    auto pTransform = boost::make_shared<gsk::MeshTransform>();
    pTransform->SetTransform(shift);
    std::vector<bool> vDirections;
    pObject->m_sigTransformed.connect(
        [&](boost::shared_ptr<px::TransformableSceneObject>, boost::shared_ptr<gsk::MeshTransform>, bool b) {
            vDirections.push_back(b);
        });
    pObject->ApplyTransform(pTransform);
    gsk::Vector3f p;
    pObject->GetSurface()->Mesh().GetVertex(0, p);
    EXPECT_EQ(p, gsk::Vector3f(1, 2, 3));
    pObject->ReplayChange(pTransform, false);
    EXPECT_EQ(Positions(pObject->GetSurface()->Mesh()), vBefore);
    EXPECT_EQ(vDirections, std::vector<bool>({true, false}));
}

TEST(MeshSOTest, NodesNameThemselvesAndIgnoreObjectsThatAreNotMeshes)
{
    EXPECT_EQ(px::MeshSOMeshChangedSetHistoryNode().GetName(), px::MeshSOMeshChangedHistoryNode().GetName());
    EXPECT_EQ(px::MeshSOVertexChangedHistoryNode().GetName(), "[MeshSO - VertexChanged]");
    EXPECT_EQ(px::MeshSOMeshReplacedHistoryNode().GetMemorySize(), 0u);

    class Other : public px::SceneObject
    {
        boost::shared_ptr<SceneObject> Clone() override { return nullptr; }
        Wm4::AxisAlignedBox3<float> GetBoundingBox(bool) override { return {}; }
        bool FindRayIntersection(const Wm4::Vector3<float>&, const Wm4::Vector3<float>&, px::SurfaceFrame&) override
        {
            return false;
        }
    };
    AssertCapture capture;
    px::MeshSOLocalFrameChangedHistoryNode().UndoRedo(boost::make_shared<Other>(), true);
    EXPECT_TRUE(capture.contains("pMeshSO"));
}

TEST(MeshSOTest, RayAndNearestPointQueries)
{
    auto pObject = MeshObject(meshfix::OpenGrid);
    px::SurfaceFrame hit;
    ASSERT_TRUE(pObject->FindRayIntersection(Wm4::Vector3<float>(1.25f, 1.5f, 5), Wm4::Vector3<float>(0, 0, -1), hit));
    EXPECT_NE(hit.tID, gsk::IMesh::InvalidID);
    EXPECT_NEAR(hit.frame.Origin[2], 0.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(hit.frame.Z()[2]), 1.0f, 1e-4f);
    EXPECT_FALSE(pObject->FindRayIntersection(Wm4::Vector3<float>(1, 1, 5), Wm4::Vector3<float>(0, 0, 1), hit));

    Wm4::Vector3<float> vNearest;
    EXPECT_NEAR(pObject->FindNearestPoint(Wm4::Vector3<float>(2, 2, 3), vNearest), 3.0f, 1e-4f);
    EXPECT_NEAR(vNearest[0], 2.0f, 1e-4f);

    auto pEmpty = boost::make_shared<MeshSO>();
    pEmpty->SetSurface(boost::make_shared<gsk::GSurface>(), true, false);
    EXPECT_TRUE(pEmpty->IsEmpty());
    EXPECT_EQ(pEmpty->FindNearestPoint(Wm4::Vector3<float>(0, 0, 0), vNearest), FLT_MAX);
}

TEST(MeshSOTest, StoreAndRestoreThroughAnArchive)
{
    auto pSource = MeshObject();
    pSource->SetFilename("part.obj");
    gsk::MeshFileTransform transform;
    transform.vTranslation = {1, 2, 3};
    transform.vCenter = {7, 7, 7};
    pSource->SetFileTransform(transform, false);

    auto pArchive = boost::make_shared<px::SceneArchive>();
    gsk::SerializerRecord* pRecord = pArchive->GetSerializer().AddRecord("MeshSO", "MeshSO");
    pSource->Store(pArchive, pRecord);
    std::int32_t nBlock = 0;
    ASSERT_TRUE(pRecord->GetValue("MeshBlockID", nBlock, 0));
    gsk::BinarySerializer surfaceBytes;
    pSource->GetSurface()->Store(surfaceBytes, nullptr);
    EXPECT_EQ(pArchive->GetBlock(std::uint32_t(nBlock))->vData.size(), surfaceBytes.Buffer().size() + 152);

    auto pRestored = boost::make_shared<MeshSO>();
    ASSERT_TRUE(pRestored->Restore(pArchive, pRecord));
    EXPECT_EQ(pRestored->GetID(), pSource->GetID());
    EXPECT_EQ(pRestored->GetFilename(), "part.obj");
    EXPECT_EQ(Positions(pRestored->GetSurface()->Mesh()), Positions(pSource->GetSurface()->Mesh()));
    // Archives of version 3 and later take the centre from the translation.
    EXPECT_EQ(pRestored->GetFileTransform().vCenter, (std::array<double, 3>{-1, -2, -3}));
}

TEST(MeshSOTest, FailedRestoreLeavesTheObjectWhole)
{
    auto pSource = MeshObject();
    auto pArchive = boost::make_shared<px::SceneArchive>();
    gsk::SerializerRecord* pRecord = pArchive->GetSerializer().AddRecord("MeshSO", "MeshSO");
    pSource->Store(pArchive, pRecord);
    std::int32_t nBlock = 0;
    pRecord->GetValue("MeshBlockID", nBlock, 0);
    pArchive->GetBlock(std::uint32_t(nBlock))->vData.resize(20); // cut short

    auto pTarget = MeshObject(meshfix::Triangle);
    const auto pSurface = pTarget->GetSurface();
    AssertCapture capture;
    bool bRestored = true;
    try {
        bRestored = pTarget->Restore(pArchive, pRecord);
    } catch (const char*) {
        bRestored = false;
    }
    EXPECT_FALSE(bRestored);
    EXPECT_EQ(pTarget->GetSurface(), pSurface);
    EXPECT_EQ(pTarget->GetSurface()->Mesh().GetTriangleCount(), 1u);
}

} // namespace
