#include "sculpt/libmeshtools/Stamps/LocalMeshEdits.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libmeshtools/Stamps/InsertPolygon.h"
#include "sculpt/libmeshtools/Stamps/PatchRetiling.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace gsk {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/Stamps/SimpleLocalMeshEdits";

using Point2 = Wm4::Vector2<float>;

// Minimum x, minimum y, maximum x, maximum y.
struct Bounds2 {
    float v[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};

    void Contain(const Point2& p)
    {
        v[0] = std::min(v[0], p.X());
        v[1] = std::min(v[1], p.Y());
        v[2] = std::max(v[2], p.X());
        v[3] = std::max(v[3], p.Y());
    }
};

Bounds2 PolygonBounds(const std::vector<Point2>& vPoints)
{
    Bounds2 box;
    for (const Point2& p : vPoints)
        box.Contain(p);
    return box;
}

// Translates the points by minus their box centre and scales the larger
// extent to 2; a polygon without extent is only centred. Reports the
// translation and the scale applied.
void NormalisePolygon(std::vector<Point2>& vPoints, Point2& vTranslation, float& fScale)
{
    const Bounds2 box = PolygonBounds(vPoints);
    vTranslation = Point2(-0.5f * (box.v[0] + box.v[2]), -0.5f * (box.v[1] + box.v[3]));
    const float fExtent = std::max(box.v[2] - box.v[0], box.v[3] - box.v[1]);
    fScale = (fExtent > 0 && std::isfinite(fExtent)) ? 2.0f / fExtent : 1.0f;
    for (Point2& p : vPoints)
        p = (p + vTranslation) * fScale;
}

// The polygon scaled into the patch's UV units, raised by p[1].
PolygonOutline OutlineOf(const std::vector<Point2>& vPolygon, bool bClosed, const float* pParams)
{
    PolygonOutline outline;
    for (const Point2& p : vPolygon)
        outline.vPoints.push_back(p * pParams[0]);
    outline.bClosed = bClosed;
    outline.fHeight = pParams[1];
    return outline;
}

std::vector<Point2> DefaultCircle()
{
    std::vector<Point2> vCircle;
    for (float a = 0; a < 6.2831855f; a += 0.1f)
        vCircle.emplace_back(std::cos(a), std::sin(a));
    return vCircle;
}

} // namespace

boost::shared_ptr<LocalMeshEdit> LocalMeshEditUV::Clone() const
{
    return CloneEditUV();
}

// ---- Delaunay retiling ----

DelaunayRetileEditUV::~DelaunayRetileEditUV() = default;
std::string DelaunayRetileEditUV::GetClassName() const { return "DelaunayRetileEditUV"; }
std::string DelaunayRetileEditUV::GetShortName() const { return "DelaunayRetile"; }

boost::shared_ptr<LocalMeshEditUV> DelaunayRetileEditUV::CloneEditUV() const
{
    return boost::shared_ptr<LocalMeshEditUV>(new DelaunayRetileEditUV());
}

bool DelaunayRetileEditUV::Apply(LocalUVPatch& patch, const float* /*pParams*/, const UVSurfaceProjector& projector)
{
    return RetilePatch(patch, projector, nullptr);
}

// ---- relaxation ----

RelaxMeshUV::~RelaxMeshUV() = default;
std::string RelaxMeshUV::GetClassName() const { return "RelaxMeshUV"; }
std::string RelaxMeshUV::GetShortName() const { return "RelaxMesh"; }

boost::shared_ptr<LocalMeshEditUV> RelaxMeshUV::CloneEditUV() const
{
    return boost::shared_ptr<LocalMeshEditUV>(new RelaxMeshUV());
}

bool RelaxMeshUV::Apply(LocalUVPatch& patch, const float* /*pParams*/, const UVSurfaceProjector& /*projector*/)
{
    if (!patch.pMesh)
        return false;
    VFTriangleMesh& mesh = *patch.pMesh;
    constexpr std::uint32_t kBoundaryFlag = 2;
    std::vector<unsigned> vMovable;
    for (unsigned v = 0; v < mesh.GetMaxVertexID(); ++v) {
        // A vertex without neighbours has no one-ring to move towards (the
        // vertices left inside a cut hole are such).
        if (mesh.IsVertex(v) && (mesh.GetVertexFlags(v) & kBoundaryFlag) == 0 && !mesh.IsIsolatedVertex(v))
            vMovable.push_back(v);
    }
    auto snapToSurface = [&](Vector3f& p) {
        Vector3f q;
        if (patch.pSurfaceQuery && patch.pSurfaceQuery->FindNearest(p, q, nullptr))
            p = q;
    };
    for (int pass = 0; pass < 40; ++pass) {
        for (unsigned v : vMovable) {
            Vector3f p = MeshUtils::GetOneRingCentroid(mesh, v);
            snapToSurface(p);
            mesh.SetVertex(v, p);
        }
    }
    for (unsigned v : vMovable) {
        Vector3f p;
        mesh.GetVertex(v, p);
        snapToSurface(p);
        mesh.SetVertex(v, p);
    }
    MeshUtils::EstimateNormals(mesh, 1, false, nullptr);
    return true;
}

// ---- polyline insertion ----

InsertPolyLineEditUV::InsertPolyLineEditUV()
{
    SetPolygon(DefaultCircle(), true);
}

InsertPolyLineEditUV::~InsertPolyLineEditUV() = default;
std::string InsertPolyLineEditUV::GetClassName() const { return "InsertPolylineEditUV"; }
std::string InsertPolyLineEditUV::GetShortName() const { return "InsertPolyline"; }

void InsertPolyLineEditUV::GetResultIDs(std::vector<unsigned>& vIDs) const
{
    vIDs = m_vResult;
}

boost::shared_ptr<LocalMeshEditUV> InsertPolyLineEditUV::CloneEditUV() const
{
    return boost::shared_ptr<LocalMeshEditUV>(new InsertPolyLineEditUV());
}

void InsertPolyLineEditUV::SetPolygon(const std::vector<Wm4::Vector2<float>>& vPolygon, bool bClosed)
{
    m_vPolygon = vPolygon;
    m_bClosed = bClosed;
    Point2 vTranslation;
    float fScale = 1;
    NormalisePolygon(m_vPolygon, vTranslation, fScale);
    const Bounds2 box = PolygonBounds(m_vPolygon);
    std::copy(box.v, box.v + 4, m_Bounds);
}

bool InsertPolyLineEditUV::SetPolygonFromBoundary(const VFTriangleMesh& mesh)
{
    std::vector<std::vector<unsigned>> vLoops;
    MeshUtils::FindBoundaryLoops(mesh, vLoops);
    if (vLoops.empty() || vLoops.front().size() < 3)
        return false;
    std::vector<Point2> vPoints;
    double fTwiceArea = 0;
    for (unsigned v : vLoops.front()) {
        Vector3f p;
        mesh.GetVertex(v, p);
        vPoints.emplace_back(p.X(), p.Y());
    }
    for (std::size_t i = 0; i < vPoints.size(); ++i) {
        const Point2& a = vPoints[i];
        const Point2& b = vPoints[(i + 1) % vPoints.size()];
        fTwiceArea += double(a.X()) * b.Y() - double(b.X()) * a.Y();
    }
    if (fTwiceArea < 0)
        std::reverse(vPoints.begin(), vPoints.end());
    for (Point2& p : vPoints)
        p.X() = -p.X();
    m_vPolygon = vPoints;
    m_bClosed = true;
    float fScale = 1;
    NormalisePolygon(m_vPolygon, m_vTranslation, fScale);
    m_vScale = Point2(fScale, fScale);
    const Bounds2 box = PolygonBounds(m_vPolygon);
    std::copy(box.v, box.v + 4, m_Bounds);
    return true;
}

void InsertPolyLineEditUV::SetPolygonFromMesh(const VFTriangleMesh* pMesh)
{
    if (!pMesh)
        SetPolygon(DefaultCircle(), true);
    else
        SetPolygonFromBoundary(*pMesh);
}

void InsertPolyLineEditUV::FilterTriangles(TriangleRegion& region, const float* pParams)
{
    if (!region.pMesh)
        return;
    const float s = pParams[0];
    float poly[4] = {m_Bounds[0] * s, m_Bounds[1] * s, m_Bounds[2] * s, m_Bounds[3] * s};
    // A negative scale mirrors the box: keep minimum below maximum.
    if (poly[0] > poly[2])
        std::swap(poly[0], poly[2]);
    if (poly[1] > poly[3])
        std::swap(poly[1], poly[3]);
    std::vector<unsigned> vKept;
    vKept.reserve(region.vTriangles.size());
    for (unsigned t : region.vTriangles) {
        unsigned tri[3];
        region.pMesh->GetTriangle(t, tri);
        Bounds2 box;
        for (unsigned v : tri)
            box.Contain(region.pMesh->GetVertexUV(v));
        if (poly[0] <= box.v[2] && box.v[0] <= poly[2] && poly[1] <= box.v[3] && box.v[1] <= poly[3])
            vKept.push_back(t);
    }
    if (vKept.size() != region.vTriangles.size())
        region.vTriangles.swap(vKept);
}

bool InsertPolyLineEditUV::Apply(LocalUVPatch& patch, const float* pParams, const UVSurfaceProjector& /*projector*/)
{
    m_vResult.clear();
    if (!patch.pMesh)
        return false;
    float box[4];
    PatchUVBounds(*patch.pMesh, box);
    std::vector<Point2> vScaled;
    vScaled.reserve(m_vPolygon.size());
    for (const Point2& p : m_vPolygon)
        vScaled.push_back(p * pParams[0]);
    // A polygon reaching past the patch would be cut where the patch ends
    // and regroup triangles it never enclosed: refuse it whole.
    if (!PointsInsideBox(vScaled, box)) {
        lgDebugPrint("[InsertPolyLineEditUV::Apply] polygon lies outside the patch's UV bounds, not inserted\n");
        return false;
    }
    PolygonInsertionData noInsertionData;
    PolygonInsertionData& data = patch.pInsertion ? *patch.pInsertion : noInsertionData;
    std::map<std::uint64_t, unsigned> vertexMap;
    std::map<PlanarPolygon::Edge, std::vector<unsigned>> edgeSplits;
    std::vector<unsigned> vNewGroups;
    const bool bInserted = InsertPolygon(*patch.pMesh, data.vLinkedLayers, nullptr, PlanarPolygon(vScaled), pParams,
                                         patch.vBoundaryLoop, vertexMap, edgeSplits, vNewGroups);
    if (bInserted)
        m_vResult.insert(m_vResult.end(), vNewGroups.begin(), vNewGroups.end());
    return bInserted;
}

// ---- extrusion ----

ExtrudeEditUV::~ExtrudeEditUV() = default;
std::string ExtrudeEditUV::GetClassName() const { return "ExtrudeEditUV"; }
std::string ExtrudeEditUV::GetShortName() const { return "Extrude"; }

boost::shared_ptr<LocalMeshEditUV> ExtrudeEditUV::CloneEditUV() const
{
    return boost::shared_ptr<LocalMeshEditUV>(new ExtrudeEditUV());
}

bool ExtrudeEditUV::Apply(LocalUVPatch& patch, const float* pParams, const UVSurfaceProjector& projector)
{
    const PolygonOutline outline = OutlineOf(m_vPolygon, m_bClosed, pParams);
    return RetilePatch(patch, projector, &outline);
}

// ---- hole ----

InsertHoleEditUV::~InsertHoleEditUV() = default;
std::string InsertHoleEditUV::GetClassName() const { return "InsertHoleEditUV"; }
std::string InsertHoleEditUV::GetShortName() const { return "InsertHole"; }

boost::shared_ptr<LocalMeshEditUV> InsertHoleEditUV::CloneEditUV() const
{
    return boost::shared_ptr<LocalMeshEditUV>(new InsertHoleEditUV());
}

void InsertHoleEditUV::SetPolygonFromMesh(const VFTriangleMesh* pMesh)
{
    InsertPolyLineEditUV::SetPolygonFromMesh(pMesh);
    m_vHoleSeed = Point2(0, 0);
    if (!pMesh || !pMesh->IsTriangle(0))
        return;
    Vector3f vTri[3];
    pMesh->GetTriVertices(0, vTri);
    m_vHoleSeed = Point2((vTri[0].X() + vTri[1].X() + vTri[2].X()) * 0.33333f,
                         (vTri[0].Y() + vTri[1].Y() + vTri[2].Y()) * 0.33333f);
}

bool InsertHoleEditUV::Apply(LocalUVPatch& patch, const float* pParams, const UVSurfaceProjector& projector)
{
    PolygonOutline outline = OutlineOf(m_vPolygon, m_bClosed, pParams);
    outline.bHole = true;
    outline.vHoleSeed = m_vHoleSeed * pParams[0];
    return RetilePatch(patch, projector, &outline);
}

} // namespace gsk
