#include "sculpt/libgeometry/mesh/TriangleFlipChange.h"

#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/FaceGroupChange.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/ParallelUtils.h"

namespace gsk {

TriangleFlipChange::TriangleFlipChange()
{
    EmptyBox3(m_Bounds);
}

TriangleFlipChange::~TriangleFlipChange() = default;

void TriangleFlipChange::RecordTriangles(const VFTriangleMesh& mesh, const std::set<std::uint32_t>& triangles)
{
    for (std::uint32_t t : triangles) {
        m_vTriangles.push_back(t);
        GrowBoxByTriangle(m_Bounds, mesh, t);
    }
}

void TriangleFlipChange::RecordTriangles(const VFTriangleMesh& mesh, const std::vector<std::uint32_t>& vTriangles)
{
    for (std::uint32_t t : vTriangles) {
        m_vTriangles.push_back(t);
        GrowBoxByTriangle(m_Bounds, mesh, t);
    }
}

// Flipping is its own inverse, so there is no direction.
void TriangleFlipChange::Apply(GSurface& surface) const
{
    VFTriangleMesh& mesh = surface.Mesh();
    if (m_vTriangles.empty()) {
        mesh.ReverseOrientation(true);
        return;
    }
    for (std::uint32_t t : m_vTriangles)
        mesh.ReverseTriangle(t);
    std::vector<unsigned> vVertices;
    MeshIndexUtil::TrianglesToVertices(mesh, m_vTriangles, vVertices);
    ParallelUtils::EstimateNormalsSubset(&mesh, vVertices);
}

void TriangleFlipChange::GetBounds(ChangeBounds& bounds) const
{
    bounds = ChangeBounds();
    bounds.NewRegion = m_Bounds;
}

std::uint64_t TriangleFlipChange::GetByteSize() const
{
    return 4 * std::uint64_t(m_vTriangles.size());
}

} // namespace gsk
