#include "sculpt/libmeshtools/SceneGraph/DecalSO.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/MeshExpMap.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cfloat>

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/SceneGraph/DecalSO";
constexpr unsigned kDecalChanged = SOChangedFlagSet::SO_DECAL_CHANGED;

} // namespace

DecalSO::DecalSO() = default;

DecalSO::DecalSO(boost::shared_ptr<MeshSO> pTarget) : m_pTarget(std::move(pTarget))
{
    if (!m_pTarget)
        return;
    m_pTarget->AddListener(this);
    OnSceneObjectChanged(m_pTarget.get(), SOChangedFlagSet());
}

DecalSO::~DecalSO()
{
    if (m_pTarget)
        m_pTarget->RemoveListener(this);
}

std::string DecalSO::GetClassName() const { return "DecalSO"; }

boost::shared_ptr<SceneObject> DecalSO::Clone()
{
    // A decal belongs to its target; a copy would have none.
    lgASSERT(false);
    return boost::make_shared<DecalSO>();
}

Wm4::AxisAlignedBox3<float> DecalSO::GetBoundingBox(bool)
{
    return Wm4::AxisAlignedBox3<float>(FLT_MAX, -FLT_MAX, FLT_MAX, -FLT_MAX, FLT_MAX, -FLT_MAX);
}

bool DecalSO::FindRayIntersection(const Wm4::Vector3<float>&, const Wm4::Vector3<float>&, SurfaceFrame&)
{
    return false;
}

void DecalSO::UpdateFrame()
{
    m_DisplayFrame = m_BaseFrame;
    if (m_fRotation == 0)
        return;
    Wm4::Matrix3<float> rotation;
    rotation.FromAxisAngle(m_BaseFrame.Z(), m_fRotation);
    m_DisplayFrame.Rotate(rotation, true);
}

void DecalSO::OnSceneObjectChanged(SceneObject* pObject, const SOChangedFlagSet&)
{
    if (!m_pTarget || pObject != m_pTarget.get())
        return;
    gsk::VFTriangleMesh& mesh = m_pTarget->GetSurface()->Mesh();
    m_UVs.clear();
    m_UVs.resize((std::size_t(mesh.GetMaxVertexID()) + gsk::IMesh::UVSet::kBucketMask) >>
                 gsk::IMesh::UVSet::kBucketShift);
    m_bUVsValid = false;
    if (!mesh.HasUVSet(0))
        mesh.AppendUVSet();
    mesh.InitializeUVSet(0);
    float fMin = 0, fMax = 0, fMean = 0;
    MeshUtils::GetEdgeLengthStats(mesh, fMin, fMax, fMean);
    m_fMargin = 1.5f * fMean;

    if (m_fSize != -1) {
        Frame3f projected;
        unsigned tID = gsk::IMesh::InvalidID;
        if (m_pTarget->ProjectFrameToSurface(m_BaseFrame, projected, &tID)) {
            m_BaseFrame = projected;
            m_nTriangleID = int(tID);
        } else {
            gsk::lgRaiseDevelError();
        }
    } else {
        unsigned vFirst = 0;
        while (vFirst < mesh.GetMaxVertexID() && !mesh.IsVertex(vFirst))
            ++vFirst;
        if (vFirst < mesh.GetMaxVertexID()) {
            gsk::Vector3f vPosition, vNormal;
            mesh.GetVertex(vFirst, vPosition, &vNormal);
            std::vector<unsigned> vTriangles;
            mesh.GetVtxTriangles(vFirst, vTriangles);
            m_nTriangleID = vTriangles.empty() ? -1 : int(vTriangles.front());
            m_BaseFrame.Origin = vPosition;
            Wm4::Matrix3<float> rotation;
            gsk::MakeAlignmentRotation(m_BaseFrame.Z(), vNormal, rotation);
            m_BaseFrame.Rotate(rotation, true);
        }
        m_fSize = 5.0f * fMean;
    }
    m_fRotation = 0;
    UpdateFrame();
}

void DecalSO::SetPosition(const Wm4::Vector3<float>& vPoint)
{
    if ((vPoint - m_BaseFrame.Origin).Length() == 0)
        return;
    Frame3f query = m_BaseFrame;
    query.Origin = vPoint;
    Frame3f projected;
    unsigned tID = gsk::IMesh::InvalidID;
    if (!m_pTarget || !m_pTarget->ProjectFrameToSurface(query, projected, &tID))
        return;
    m_BaseFrame = projected;
    m_nTriangleID = int(tID);
    UpdateFrame();
    m_bUVsValid = false;
    NotifyChanged(SOChangedFlagSet(kDecalChanged));
}

void DecalSO::ProjectFrame(const Frame3f& query)
{
    Frame3f projected;
    unsigned tID = gsk::IMesh::InvalidID;
    if (!m_pTarget || !m_pTarget->ProjectFrameToSurface(query, projected, &tID))
        return;
    m_BaseFrame = projected;
    m_nTriangleID = int(tID);
    m_fRotation = 0;
    UpdateFrame();
    m_bUVsValid = false;
}

void DecalSO::Rotate(float fAngleDelta)
{
    m_fRotation += fAngleDelta;
    UpdateFrame();
    m_bUVsValid = false;
    NotifyChanged(SOChangedFlagSet(kDecalChanged));
}

void DecalSO::SetRotation(float fAngle)
{
    if (fAngle == m_fRotation)
        return;
    m_fRotation = fAngle;
    UpdateFrame();
    m_bUVsValid = false;
    NotifyChanged(SOChangedFlagSet(kDecalChanged));
}

void DecalSO::Scale(float fFactor)
{
    float fSize = m_fSize * fFactor;
    if (fSize <= 0.001f)
        fSize = 0.001f;
    if (fSize == m_fSize)
        return;
    m_bUVsValid = false;
    m_fSize = std::max(fSize, 1e-4f);
    NotifyChanged(SOChangedFlagSet(kDecalChanged));
}

void DecalSO::SetSize(float fSize)
{
    if (fSize == m_fSize)
        return;
    m_bUVsValid = false;
    m_fSize = std::max(fSize, 1e-4f);
    NotifyChanged(SOChangedFlagSet(kDecalChanged));
}

void DecalSO::AlignFirstAxis(const Wm4::Vector3<float>& vDirection)
{
    Wm4::Matrix3<float> rotation;
    gsk::MakeAlignmentRotation(m_BaseFrame.X(), vDirection, rotation);
    m_BaseFrame.Rotate(rotation, true);
    UpdateFrame();
}

void DecalSO::BeginUpdate() { ++m_nUpdateCount; }

void DecalSO::EndUpdate()
{
    if (--m_nUpdateCount <= 0)
        NotifyChanged(SOChangedFlagSet(SOChangedFlagSet::SO_REMOVE_REQUESTED));
}

const gsk::IMesh::UVSet& DecalSO::GetUVSet()
{
    if (m_bUVsValid || !m_pTarget)
        return m_UVs;
    m_UVs.clear();
    gsk::MeshExpMap& expMap = m_pTarget->GetExpMap();
    expMap.Clear();
    expMap.Compute(m_DisplayFrame, unsigned(m_nTriangleID), m_fSize + m_fMargin, 0);
    expMap.StoreToUVSet(m_UVs);
    gsk::VFTriangleMesh& mesh = m_pTarget->GetSurface()->Mesh();
    if (!mesh.HasUVSet(0))
        mesh.AppendUVSet();
    mesh.ClearUVSet(0);
    m_UVs.forEach([&](std::uint32_t vID, const gsk::Vector2f& vUV) { mesh.SetUVGrow(vID, 0, vUV); });
    m_bUVsValid = true;
    return m_UVs;
}

} // namespace px
