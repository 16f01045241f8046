// The mapped (u, v) points are triangulated in the plane; a lookup finds the
// planar triangle nearest to (u, v) and blends the source positions of its
// three vertices with the barycentric weights of (u, v).

#include "sculpt/libgeometry/geometry/ExpMapUVLookup.h"

#include "sculpt/libgeometry/mesh/IMesh.h"
#include "sculpt/libgeometry/mesh_processing/Delaunay2.h"

#include <cmath>

namespace gsk {

namespace {

// A lookup whose nearest planar point lies farther than this from (u, v)
// falls outside the mapped region.
constexpr float kInsideTolerance = 0.1f;

// Barycentric weights of p in the planar triangle (a, b, c); a degenerate
// triangle gives all weight to a.
void PlanarBarycentrics(const Vector3f& a, const Vector3f& b, const Vector3f& c, double px, double py,
                        double w[3])
{
    const double e1x = double(b[0]) - a[0], e1y = double(b[1]) - a[1];
    const double e2x = double(c[0]) - a[0], e2y = double(c[1]) - a[1];
    const double dx = px - a[0], dy = py - a[1];
    const double det = e1x * e2y - e2x * e1y;
    if (det == 0.0) {
        w[0] = 1.0;
        w[1] = w[2] = 0.0;
        return;
    }
    w[1] = (dx * e2y - e2x * dy) / det;
    w[2] = (e1x * dy - dx * e1y) / det;
    w[0] = 1.0 - w[1] - w[2];
}

} // namespace

ExpMapUVLookup::ExpMapUVLookup() = default;
ExpMapUVLookup::~ExpMapUVLookup() = default;

void ExpMapUVLookup::SetSource(const IMesh* pMesh) { m_pSource = pMesh; }

void ExpMapUVLookup::SetData(const IMesh* pMesh, const std::vector<std::uint32_t>& vIDs,
                             const std::vector<Wm4::Vector2<float>>& vUVs)
{
    m_pSource = pMesh;
    m_vIDs = vIDs;
    m_vUVs = vUVs;
}

bool ExpMapUVLookup::Build()
{
    m_UVMesh.Clear();
    m_BVTree.Clear();
    if (m_vIDs.size() != m_vUVs.size())
        return false;
    Delaunay2<double> triangulation;
    for (std::size_t k = 0; k < m_vUVs.size(); ++k)
        triangulation.AddVertex(Delaunay2<double>::Point(m_vUVs[k][0], m_vUVs[k][1]), int(m_vIDs[k]));
    Delaunay2<double>::Options options;
    options.RemoveOutside = false;
    options.Epsilon = 1e-6;
    options.QueryType = 3;
    triangulation.SetOptions(options);
    if (!triangulation.Compute())
        return false;
    // Vertex k of the planar mesh stands for list entry k.
    triangulation.ExtractMesh(m_UVMesh, nullptr, 0, 1);
    m_BVTree.SetMesh(&m_UVMesh);
    m_BVTree.Rebuild();
    return true;
}

Vector3f ExpMapUVLookup::Lookup(const Wm4::Vector2<float>& vUV, Vector3f* pNormal, bool* pInside)
{
    bool bInside = true;
    Vector3f vResult(0, 0, 0);
    const Vector3f vQuery(vUV[0], vUV[1], 0);
    Vector3f vNearest;
    unsigned tID = IMesh::InvalidID;
    if (m_pSource == nullptr || !m_BVTree.IsBuilt() || !m_BVTree.FindNearestTriangle(vQuery, vNearest, tID)
        || tID == IMesh::InvalidID) {
        if (pInside)
            *pInside = false;
        return vResult;
    }
    if ((vNearest - vQuery).Length() > kInsideTolerance)
        bInside = false;

    unsigned vTri[3];
    m_UVMesh.GetTriangle(tID, vTri);
    Vector3f vPlanar[3];
    for (int j = 0; j < 3; ++j)
        m_UVMesh.GetVertex(vTri[j], vPlanar[j]);
    double w[3];
    PlanarBarycentrics(vPlanar[0], vPlanar[1], vPlanar[2], vUV[0], vUV[1], w);

    Vector3f vNormal(0, 0, 0);
    for (int j = 0; j < 3; ++j) {
        Vector3f vPosition, vVertexNormal;
        m_pSource->GetVertex(m_vIDs[vTri[j]], vPosition, &vVertexNormal);
        vResult += vPosition * float(w[j]);
        vNormal += vVertexNormal * float(w[j]);
    }
    if (pNormal) {
        vNormal.Normalize();
        *pNormal = vNormal;
    }
    if (pInside)
        *pInside = bInside;
    return vResult;
}

} // namespace gsk
