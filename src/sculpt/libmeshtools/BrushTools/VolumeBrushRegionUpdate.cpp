// The volume brush's per-update work: the brush regions around the stamp
// centres (with the group, stamp and exterior filters), the changed bounds
// a view redraws, and the stamp application a pending stroke request asks
// for.

#include "sculpt/libmeshtools/BrushTools/VolumeBrushTool.h"

#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libmeshtools/Brushes/Stamp.h"
#include "sculpt/libmeshtools/SceneGraph/Camera.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"

#include <algorithm>
#include <set>

namespace px {
namespace {

using Vec3 = Wm4::Vector3<float>;
constexpr unsigned kInvalidID = 0xFFFFFFFFu;

// Accepts a triangle of the locked group (when the group test is on) that
// the stamp reaches at one of its corners (when the stamp test is on).
class VBT_TriangleROIFilter : public gsk::ValidityFunction<unsigned int>
{
public:
    explicit VBT_TriangleROIFilter(const gsk::VFTriangleMesh& mesh) : m_mesh(mesh) {}
    bool IsValid(const unsigned int& t) override
    {
        if (m_bGroupTest && m_mesh.GetTriangleGroup(t) != m_nGroup)
            return false;
        if (!m_bStampTest)
            return true;
        Vec3 v[3];
        m_mesh.GetTriVertices(t, v);
        return m_pStamp->Value(v[0]) > 0.0001f || m_pStamp->Value(v[1]) > 0.0001f ||
               m_pStamp->Value(v[2]) > 0.0001f;
    }

    bool m_bGroupTest = false;
    unsigned m_nGroup = kInvalidID;
    bool m_bStampTest = false;
    boost::shared_ptr<gsk::ScalarStamp3D> m_pStamp;

private:
    const gsk::VFTriangleMesh& m_mesh;
};

// Rejects group-boundary vertices when the group test is on.
class VBT_VertexROIFilter : public gsk::ValidityFunction<unsigned int>
{
public:
    VBT_VertexROIFilter(const gsk::VFTriangleMesh& mesh, bool bGroupTest) : m_mesh(mesh), m_bGroupTest(bGroupTest) {}
    bool IsValid(const unsigned int& v) override { return !(m_bGroupTest && m_mesh.IsGroupBoundaryVertex(v)); }

private:
    const gsk::VFTriangleMesh& m_mesh;
    bool m_bGroupTest;
};

// Accepts a valid triangle without an exterior tag.
class ExteriorTriangleFilter : public gsk::ValidityFunction<unsigned int>
{
public:
    explicit ExteriorTriangleFilter(const gsk::VFTriangleMesh& mesh) : m_mesh(mesh) {}
    bool IsValid(const unsigned int& t) override
    {
        return m_mesh.IsTriangle(t) && m_mesh.GetTriangleExtraID(t) == kInvalidID;
    }

private:
    const gsk::VFTriangleMesh& m_mesh;
};

gsk::Box3f BoxAroundPoint(const Vec3& c, float r)
{
    gsk::Box3f box;
    for (int k = 0; k < 3; ++k) {
        box.Min[k] = c[k] - r;
        box.Max[k] = c[k] + r;
    }
    return box;
}

void AddBoxCorners(gsk::ProjectedBounds& bounds, const gsk::Box3f& box)
{
    for (int i = 0; i < 8; ++i)
        bounds.AddPoint(Vec3((i & 1) ? box.Max[0] : box.Min[0], (i & 2) ? box.Max[1] : box.Min[1],
                             (i & 4) ? box.Max[2] : box.Min[2]));
}

gsk::ViewProjection ProjectionOf(const gsk::Camera& camera)
{
    gsk::CameraState state;
    camera.GetState(state);
    gsk::ViewProjection view;
    view.vEye = state.vPosition;
    view.vViewDirection = state.vDirection;
    view.vAxisX = -state.vLeft;
    view.vAxisY = state.vUp;
    view.vOrigin = state.vPosition + state.vDirection;
    view.vPlanePoint = view.vOrigin;
    view.vPlaneNormal = state.vDirection;
    return view;
}

void SortUnique(std::vector<unsigned>& v)
{
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

} // namespace

void VolumeBrushTool::GatherRegions(std::size_t& nVertexTotal, gsk::Box3f& firstBox)
{
    gsk::GSurface& surface = *m_pTarget->GetSurface();
    gsk::VFTriangleMesh& mesh = surface.Mesh();
    gsk::IMeshOctree& octree = m_pOctree ? *m_pOctree : surface.Octree();
    const float r = GetBrushStamp(false, false, -1)->GetRadius();
    for (std::size_t i = 0; i < m_vSamples.size(); ++i) {
        StampRegion& region = m_vSamples[i];
        const Vec3 c = (i == 0) ? m_vSegmentStart : m_vMirrorSegmentStart;
        const gsk::Box3f box = BoxAroundPoint(c, r);
        if (i == 0)
            firstBox = box;
        region.m_vStampTriangles.clear();
        octree.CollectTrianglesInBox(box, region.m_vStampTriangles);
        region.m_vQueryPoint = c;
        region.m_nSeedTriangle = kInvalidID;
        if (!octree.FindNearestTriangle(c, region.m_vSurfacePoint, region.m_nSeedTriangle))
            region.m_nSeedTriangle = kInvalidID;
    }

    const BrushParameters& parameters = ActiveParameters();
    const bool bRestrictToGroup = GetRestrictToGroup();
    if (!parameters.volumetric || bRestrictToGroup) {
        VBT_TriangleROIFilter filter(mesh);
        if (parameters.volumetric) {
            filter.m_bStampTest = true;
            filter.m_pStamp = GetBrushStamp(true, m_bSymmetric, -1);
        }
        filter.m_bGroupTest = bRestrictToGroup;
        for (StampRegion& region : m_vSamples) {
            const bool bSeedValid = mesh.IsTriangle(region.m_nSeedTriangle);
            if (bRestrictToGroup && m_nStrokeGroup == kInvalidID && bSeedValid)
                m_nStrokeGroup = mesh.GetTriangleGroup(region.m_nSeedTriangle);
            filter.m_nGroup = m_nStrokeGroup;
            if (bSeedValid)
                gsk::MeshIndexUtil::FloodFillInRegion(mesh, region.m_vStampTriangles, region.m_nSeedTriangle,
                                                      &filter);
        }
    }

    if (m_bTargetIsNonManifold && GetRestrictToExterior()) {
        ExteriorTriangleFilter exterior(mesh);
        // Only the exterior candidates stay; the vertex pass below grows
        // the region from their vertices.
        for (StampRegion& region : m_vSamples)
            gsk::MeshIndexUtil::FilterList(region.m_vStampTriangles, exterior);
    }

    nVertexTotal = 0;
    for (StampRegion& region : m_vSamples) {
        region.m_vVertices.clear();
        if (bRestrictToGroup) {
            VBT_VertexROIFilter vertexFilter(mesh, true);
            gsk::MeshIndexUtil::TrianglesToVertices(mesh, region.m_vStampTriangles, region.m_vVertices,
                                                    &m_vScratchIndices, &vertexFilter);
            const std::set<unsigned> inside(region.m_vVertices.begin(), region.m_vVertices.end());
            gsk::MeshIndexUtil::VerticesToContainedTriangles(mesh, inside, region.m_vStampTriangles);
        } else {
            gsk::MeshIndexUtil::TrianglesToVertices(mesh, region.m_vStampTriangles, region.m_vVertices,
                                                    &m_vScratchIndices, nullptr);
            gsk::MeshIndexUtil::VerticesToTriangles(mesh, region.m_vVertices, region.m_vStampTriangles,
                                                    &m_vScratchIndices, nullptr);
        }
        SortUnique(region.m_vStampTriangles);
        nVertexTotal += region.m_vVertices.size();
    }
}

void VolumeBrushTool::Update()
{
    if (boost::shared_ptr<gsk::Camera> pCamera = GetCamera())
        m_View = ProjectionOf(*pCamera);
    m_ChangedBounds.SetProjection(m_View);
    // A brush tests its target first: without a mesh there is no region.
    if (!m_bPositionValid || !m_pTarget || !m_pTarget->GetSurface() || !ActiveStamp())
        return;
    const std::size_t n = m_bSymmetric ? 2 : 1;
    if (m_vSamples.size() != n)
        m_vSamples.resize(n);
    m_ChangedBounds.AddPoint(m_vSegmentStart);
    if (m_bSymmetric)
        m_ChangedBounds.AddPoint(m_vMirrorSegmentStart);

    std::size_t nVertexTotal = 0;
    gsk::Box3f firstBox{};
    GatherRegions(nVertexTotal, firstBox);
    m_vRoiTriangles.clear();
    m_bRoiReady = true;

    if (m_bInStroke && m_bApplyRequested) {
        if (m_bStrokeRefines)
            Apply();
        else
            ApplyDisplacementOnly();
        m_bApplyRequested = false;
        if (HasChangedBounds()) {
            const gsk::Box3f& box = m_ChangedBounds.GetBox();
            m_pTarget->MergeDirtyBounds(Wm4::AxisAlignedBox3<float>(box.Min[0], box.Max[0], box.Min[1], box.Max[1],
                                                                     box.Min[2], box.Max[2]));
        }
    } else if (nVertexTotal > 0) {
        const gsk::VFTriangleMesh& mesh = m_pTarget->GetSurface()->Mesh();
        for (const StampRegion& region : m_vSamples)
            StampRegion::AddVertexListToBounds(mesh, region.m_vVertices, m_ChangedBounds);
        AddBoxCorners(m_ChangedBounds, firstBox);
        CollectStampTriangles(m_vSamples, m_vRoiTriangles);
    }

    if (m_bBoundsResetPending) {
        m_ChangedBounds.Reset();
        m_bBoundsResetPending = false;
    }
}

} // namespace px
