#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"

#include "sculpt/libgeometry/base/BinarySerializer.h"
#include "sculpt/libgeometry/base/SceneArchive.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/SerializerRecord.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshPolygons.h"
#include "sculpt/libgeometry/mesh/MeshTransform.h"
#include "sculpt/libgeometry/mesh/PatchTopology.h"
#include "sculpt/libgeometry/mesh/SurfaceChange.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/parameterization/PatchTopologyBuilder.h"
#include "sculpt/libmeshtools/Core/pxCoreUtil.h"
#include "sculpt/libmeshtools/SelectionTools/PersistentTriangleSelection.h"

#include <boost/make_shared.hpp>

#include <cfloat>
#include <cmath>
#include <cstring>

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/SceneGraph/MeshSO";

Wm4::AxisAlignedBox3<float> EmptyBox()
{
    return Wm4::AxisAlignedBox3<float>(FLT_MAX, -FLT_MAX, FLT_MAX, -FLT_MAX, FLT_MAX, -FLT_MAX);
}

Wm4::AxisAlignedBox3<float> MeshBounds(const gsk::VFTriangleMesh& mesh)
{
    gsk::Box3f box;
    mesh.GetBounds(box);
    return Wm4::AxisAlignedBox3<float>(box.Min[0], box.Max[0], box.Min[1], box.Max[1], box.Min[2], box.Max[2]);
}

// Every vertex position and normal mapped through the transform.
void ApplyFileTransformToMesh(gsk::VFTriangleMesh& mesh, const gsk::MeshFileTransform& transform)
{
    gsk::MeshTransform record;
    record.SetTransform(transform);
    record.Apply(mesh, true, nullptr);
}

// The unit normal at a point of a triangle: the vertex normals blended by
// the point's barycentric coordinates.
Wm4::Vector3<float> InterpolatedNormal(const gsk::VFTriangleMesh& mesh, unsigned tID, const Wm4::Vector3<float>& vPoint)
{
    gsk::Vector3f vTri[3], vNormals[3];
    mesh.GetTriVertices(tID, vTri, vNormals);
    float a = 0, b = 0, c = 0;
    gsk::BarycentricCoords(vTri[0], vTri[1], vTri[2], vPoint, a, b, c);
    Wm4::Vector3<float> vNormal = vNormals[0] * a + vNormals[1] * b + vNormals[2] * c;
    vNormal.Normalize();
    return vNormal;
}

} // namespace

MeshSO::MeshSO() : m_CachedBounds(EmptyBox()), m_DirtyBounds(EmptyBox()) {}

MeshSO::~MeshSO() = default;

std::string MeshSO::GetClassName() const { return "MeshSO"; }

boost::shared_ptr<SceneObject> MeshSO::Clone()
{
    auto pClone = boost::make_shared<MeshSO>();
    pClone->SetSurface(boost::make_shared<gsk::GSurface>(*m_pSurface), true, true);
    pClone->SetFileTransform(m_FileTransform, false);
    pClone->SetFilename(m_sFilename);
    pClone->SetLocalFrame(GetLocalFrame(), false);
    return pClone;
}

Wm4::AxisAlignedBox3<float> MeshSO::GetBoundingBox(bool bCached)
{
    if (bCached)
        return m_CachedBounds;
    return MeshBounds(m_pSurface->Mesh());
}

bool MeshSO::FindRayIntersection(const Wm4::Vector3<float>& vOrigin, const Wm4::Vector3<float>& vDirection,
                                 SurfaceFrame& hit)
{
    gsk::Vector3f vHit;
    unsigned tID = gsk::IMesh::InvalidID;
    if (!m_pSurface->Octree().FindNearestHitTriangle(vOrigin, vDirection, vHit, tID))
        return false;
    hit.tID = tID;
    hit.frame = Frame3f(vHit, InterpolatedNormal(m_pSurface->Mesh(), tID, vHit));
    return true;
}

bool MeshSO::ProjectToSurface(const Frame3f& in, Frame3f& out) { return ProjectFrameToSurface(in, out, nullptr); }

bool MeshSO::IsMeshObject() const { return true; }

bool MeshSO::IsInside(const Wm4::Vector3<float>& vPoint) { return m_pSurface->Octree().IsInside(vPoint, 8, 0); }

float MeshSO::FindNearestPoint(const Wm4::Vector3<float>& vPoint, Wm4::Vector3<float>& vNearest)
{
    Frame3f query;
    query.Origin = vPoint;
    Frame3f projected;
    if (!ProjectFrameToSurface(query, projected, nullptr))
        return FLT_MAX;
    vNearest = projected.Origin;
    return (vPoint - vNearest).Length();
}

bool MeshSO::ProjectFrameToSurface(const Frame3f& in, Frame3f& out, unsigned* pTriangleID)
{
    gsk::Vector3f vNearest;
    unsigned tID = gsk::IMesh::InvalidID;
    if (!m_pSurface->Octree().FindNearestTriangle(in.Origin, vNearest, tID))
        return false;
    if (pTriangleID)
        *pTriangleID = tID;
    const Wm4::Vector3<float> vNormal = InterpolatedNormal(m_pSurface->Mesh(), tID, vNearest);
    out = in;
    out.Origin = vNearest;
    Wm4::Matrix3<float> rotation;
    gsk::MakeAlignmentRotation(out.Z(), vNormal, rotation);
    out.Rotate(rotation, true);
    return true;
}

void MeshSO::DetachFromScene()
{
    // Each kill unregisters its selection, so walk a copy.
    const std::set<boost::shared_ptr<PersistentTriangleSelection>> selections = m_Selections;
    for (const auto& pSelection : selections)
        pSelection->Kill(true);
    SceneObject::DetachFromScene();
}

void MeshSO::ApplyHistoryNode(boost::shared_ptr<SOHistoryNode> pNode, bool bRedo)
{
    if (pNode)
        pNode->UndoRedo(shared_from_this(), bRedo);
}

void MeshSO::Store(boost::shared_ptr<SceneArchive> pArchive, gsk::SerializerRecord* pRecord)
{
    SceneObject::Store(pArchive, pRecord);
    gsk::DataStore::Block* pBlock = pArchive->NewBlock();

    gsk::BinarySerializer bytes;
    m_pSurface->Store(bytes, nullptr);
    // The file transform follows the surface as 18 doubles, the order flag
    // and 7 zero bytes of padding.
    const gsk::MeshFileTransform& t = m_FileTransform;
    double vValues[18];
    for (int k = 0; k < 3; ++k) {
        vValues[k] = t.vCenter[k];
        vValues[12 + k] = t.vScale[k];
        vValues[15 + k] = t.vTranslation[k];
    }
    for (int k = 0; k < 9; ++k)
        vValues[3 + k] = t.mRotation[k];
    std::vector<std::uint8_t>& vBlock = pBlock->vData;
    vBlock = bytes.Buffer();
    const std::size_t nStart = vBlock.size();
    vBlock.resize(nStart + 152, 0);
    std::memcpy(vBlock.data() + nStart, vValues, sizeof(vValues));
    vBlock[nStart + 144] = t.bTranslateFirst ? 1 : 0;

    pRecord->SetValue("Filename", m_sFilename);
    pRecord->SetValue("MeshBlockID", std::int32_t(pBlock->nID));
    pRecord->SetValue("FileTransform", m_FileTransform);
    pRecord->SetValue("LocalFrame", m_LocalFrame);
}

bool MeshSO::Restore(boost::shared_ptr<SceneArchive> pArchive, gsk::SerializerRecord* pRecord)
{
    if (!SceneObject::Restore(pArchive, pRecord))
        return false;
    std::string sFilename;
    if (!pRecord->GetValue("Filename", sFilename))
        return false;
    // Everything is read into locals first: a restore that fails leaves the
    // object as it was, never half restored.
    gsk::MeshFileTransform fileTransform = m_FileTransform;
    if (pArchive && pArchive->GetVersionNumber() >= 2) {
        if (!pRecord->GetValue("FileTransform", fileTransform, fileTransform))
            return false;
        if (pArchive->GetVersionNumber() >= 3)
            for (int k = 0; k < 3; ++k)
                fileTransform.vCenter[k] = -fileTransform.vTranslation[k];
    }
    std::int32_t nBlockID = 0;
    if (!pRecord->GetValue("MeshBlockID", nBlockID, 0))
        return false;
    Frame3f localFrame;
    pRecord->GetValue("LocalFrame", localFrame, Frame3f());
    gsk::DataStore::Block* pBlock = pArchive ? pArchive->GetBlock(std::uint32_t(nBlockID)) : nullptr;
    if (!pBlock)
        return false;

    auto pSurface = boost::make_shared<gsk::GSurface>();
    gsk::BinarySerializer bytes(pBlock->vData);
    if (!pSurface->Restore(bytes, nullptr))
        return false;

    m_FileTransform = fileTransform;
    m_LocalFrame = localFrame;
    m_sFilename = sFilename;
    m_pSurface = pSurface;
    m_bExpMapValid = false;
    UpdateBoundsAndFrame();
    return true;
}

bool MeshSO::IsEmpty() const { return !m_pSurface || m_pSurface->Mesh().GetVertexCount() == 0; }

Frame3f MeshSO::GetLocalFrame() const { return m_LocalFrame; }

void MeshSO::SetLocalFrame(const Frame3f& frame, bool bKeepOrigin)
{
    const Frame3f before = m_LocalFrame;
    m_LocalFrame = frame;
    if (bKeepOrigin)
        m_LocalFrame.Origin = before.Origin;
    RecordLocalFrameChanged(before, m_LocalFrame);
}

void MeshSO::AddTriangleSelection(boost::shared_ptr<PersistentTriangleSelection> pSelection)
{
    m_Selections.insert(pSelection);
}

void MeshSO::RemoveTriangleSelection(boost::shared_ptr<PersistentTriangleSelection> pSelection)
{
    m_Selections.erase(pSelection);
}

void MeshSO::SetSurface(boost::shared_ptr<gsk::GSurface> pSurface, bool bKeepNormals, bool bDisconnectNonmanifold)
{
    m_pSurface = pSurface;
    if (bDisconnectNonmanifold)
        m_pSurface->Mesh().DisconnectNonmanifoldBoundaryVertices();
    if (m_pSurface->Polygons())
        m_pSurface->Polygons()->Clear();
    if (!bKeepNormals)
        MeshUtils::EstimateNormals(m_pSurface->Mesh(), 1, false, nullptr);
    if (m_pSurface->Polygons())
        m_pSurface->Polygons()->CheckAgainstMesh(m_pSurface->Mesh());
    NotifyMeshChanged(e_mesh_change_type(3));
}

void MeshSO::ReplaceSurface(boost::shared_ptr<gsk::GSurface> pSurface, bool bShare)
{
    if (pSurface == m_pSurface)
        return;
    boost::shared_ptr<gsk::GSurface> pNew = pSurface;
    if (!bShare) {
        gsk::GSurface copy(*pSurface);
        MeshUtils::EstimateNormals(copy.Mesh(), 1, false, nullptr);
        pNew = boost::make_shared<gsk::GSurface>(copy);
    }
    boost::shared_ptr<gsk::GSurface> pBefore = m_pSurface;
    m_pSurface = pNew;
    if (m_pSurface->Polygons())
        m_pSurface->Polygons()->CheckAgainstMesh(m_pSurface->Mesh());
    NotifyMeshChanged(e_mesh_change_type(3));
    RecordMeshReplaced(pBefore, pNew);
}

void MeshSO::SwapSurface(boost::shared_ptr<gsk::GSurface> pSurface)
{
    m_pSurface = pSurface;
    NotifyMeshChanged(e_mesh_change_type(3));
}

void MeshSO::ReplaceMeshContents(boost::shared_ptr<gsk::GSurface> pSurface, bool bRecordHistory, bool bShare)
{
    if (!pSurface || !m_pSurface)
        return;
    const boost::shared_ptr<gsk::GSurface> pIncoming =
        bShare ? pSurface : boost::make_shared<gsk::GSurface>(*pSurface);
    // Incoming meshes are in file coordinates, like the one first read.
    ApplyFileTransformToMesh(pIncoming->Mesh(), m_FileTransform);
    boost::shared_ptr<gsk::SurfaceChange> pChange;
    if (bRecordHistory) {
        pChange = boost::make_shared<gsk::SurfaceChange>();
        BeginExternalChange();
    }
    ReplaceSurfaceMesh(*m_pSurface, *pIncoming, pChange, true, false, nullptr);
    if (bRecordHistory) {
        EndExternalChange(pChange, false, false);
        return;
    }
    ClearDirtyBounds();
    m_pSurface->UpdateSpatialStructures(false, false, m_bCompactOctreeOnUpdate);
    NotifyChanged(SOChangedFlagSet(SOChangedFlagSet::SO_GEOMETRY_CHANGED));
    NotifyMeshChanged(e_mesh_change_type(3));
}

void MeshSO::SetFilename(const std::string& sName) { m_sFilename = sName; }

void MeshSO::SetFileTransform(const gsk::MeshFileTransform& transform, bool bApply)
{
    m_FileTransform = transform;
    if (!bApply)
        return;
    ApplyFileTransformToMesh(m_pSurface->Mesh(), transform);
    m_pSurface->Octree().Clear();
    NotifyMeshChanged(e_mesh_change_type(3));
}

void MeshSO::NormalizeToUnitBox(bool bStoreTransform)
{
    const Wm4::AxisAlignedBox3<float> box = MeshBounds(m_pSurface->Mesh());
    float fMaxDim = 0;
    for (int k = 0; k < 3; ++k)
        fMaxDim = std::max(fMaxDim, box.Max[k] - box.Min[k]);
    // A mesh without extent (no vertices, or all at one point) has no scale
    // to normalise by; it is left as it is.
    if (!(fMaxDim > 0) || !std::isfinite(fMaxDim))
        return;
    gsk::MeshFileTransform transform;
    const double dScale = 2.0 / double(fMaxDim);
    for (int k = 0; k < 3; ++k) {
        const double dCenter = 0.5 * (double(box.Min[k]) + double(box.Max[k]));
        transform.vCenter[k] = dCenter;
        transform.vScale[k] = dScale;
        transform.vTranslation[k] = -dCenter;
    }
    ApplyFileTransformToMesh(m_pSurface->Mesh(), transform);
    m_pSurface->Octree().Clear();
    if (bStoreTransform)
        m_FileTransform = transform;
    NotifyMeshChanged(e_mesh_change_type(3));
}

void MeshSO::SetCompactOctreeOnUpdate(bool bCompact) { m_bCompactOctreeOnUpdate = bCompact; }

void MeshSO::SetPatchTopologyEnabled(bool bEnabled)
{
    if (bEnabled == m_bPatchTopologyEnabled)
        return;
    m_bPatchTopologyEnabled = bEnabled;
    if (bEnabled)
        gsk::PatchTopologyBuilder(m_pSurface, m_pSurface->GetPatchTopology()).RebuildAll();
    else
        m_pSurface->GetPatchTopology()->Clear();
    m_sigPatchTopologyChanged(this);
}

bool MeshSO::SetAttachment(void* pAttachment)
{
    m_pAttachment = pAttachment;
    m_bHasAttachment = pAttachment != nullptr;
    return m_bHasAttachment;
}

void MeshSO::ClearDirtyBounds()
{
    m_bDirtyBoundsValid = false;
    m_DirtyBounds = EmptyBox();
}

void MeshSO::MergeDirtyBounds(const Wm4::AxisAlignedBox3<float>& box)
{
    if (!m_bDirtyBoundsValid) {
        m_DirtyBounds = box;
        m_bDirtyBoundsValid = true;
        return;
    }
    for (int k = 0; k < 3; ++k) {
        m_DirtyBounds.Min[k] = std::min(m_DirtyBounds.Min[k], box.Min[k]);
        m_DirtyBounds.Max[k] = std::max(m_DirtyBounds.Max[k], box.Max[k]);
    }
}

gsk::MeshExpMap& MeshSO::GetExpMap()
{
    if (!m_bExpMapValid) {
        m_ExpMap.SetMesh(&m_pSurface->Mesh());
        m_bExpMapValid = true;
    }
    return m_ExpMap;
}

void MeshSO::NotifyMeshChanged(e_mesh_change_type eType)
{
    if (eType != 0)
        m_bExpMapValid = false;
    if (eType == 3)
        ClearDirtyBounds();
    if (eType == 1 || eType == 2 || eType == 3)
        UpdateBoundsAndFrame();
    m_sigMeshChanged(this);
    m_sigMeshChangeType(this, eType);
    const gsk::MaterialSetPtr pMaterials = m_pSurface ? m_pSurface->GetMaterials() : gsk::MaterialSetPtr();
    if (!pMaterials)
        return;
    const Wm4::AxisAlignedBox2<int> fullRange(-2147483647, 2147483647, -2147483647, 2147483647);
    for (const gsk::MaterialPtr& pMaterial : pMaterials->Materials())
        m_sigTextureChanged(this, pMaterial, fullRange);
}

void MeshSO::NotifyGeometryModified(bool bPartial)
{
    lgASSERT(!m_bInExternalChange);
    const Wm4::AxisAlignedBox3<float> box = MeshBounds(m_pSurface->Mesh());
    if (bPartial)
        MergeDirtyBounds(box);
    else
        ClearDirtyBounds();
    m_pSurface->UpdateSpatialStructures(bPartial, false, m_bCompactOctreeOnUpdate);
    if (m_bPatchTopologyEnabled) {
        gsk::PatchTopologyBuilder(m_pSurface, m_pSurface->GetPatchTopology()).RebuildAll();
        m_sigPatchTopologyChanged(this);
    }
    NotifyChanged(SOChangedFlagSet(SOChangedFlagSet::SO_GEOMETRY_CHANGED));
    NotifyMeshChanged(e_mesh_change_type(3));
}

void MeshSO::CompactSurface()
{
    m_pSurface->CompactMesh(nullptr, nullptr);
    ClearDirtyBounds();
    m_pSurface->UpdateSpatialStructures(false, false, true);
    if (m_bPatchTopologyEnabled) {
        gsk::PatchTopologyBuilder(m_pSurface, m_pSurface->GetPatchTopology()).RebuildAll();
        m_sigPatchTopologyChanged(this);
    }
    NotifyChanged(SOChangedFlagSet(SOChangedFlagSet::SO_GEOMETRY_CHANGED));
    NotifyMeshChanged(e_mesh_change_type(2));
}

void MeshSO::UpdateBoundsAndFrame()
{
    m_CachedBounds = MeshBounds(m_pSurface->Mesh());
    bool bInside = true;
    for (int k = 0; k < 3; ++k)
        bInside = bInside && m_LocalFrame.Origin[k] >= m_CachedBounds.Min[k] &&
                  m_LocalFrame.Origin[k] <= m_CachedBounds.Max[k];
    if (bInside)
        return;
    Frame3f moved = m_LocalFrame;
    for (int k = 0; k < 3; ++k)
        moved.Origin[k] = 0.5f * (m_CachedBounds.Min[k] + m_CachedBounds.Max[k]);
    SetLocalFrame(moved, false);
}

void MeshSO::PushTool(Tool* pTool) { m_vToolStack.push_back(pTool); }

void MeshSO::PopTool()
{
    lgASSERT(!m_vToolStack.empty());
    if (!m_vToolStack.empty())
        m_vToolStack.pop_back();
}

} // namespace px
