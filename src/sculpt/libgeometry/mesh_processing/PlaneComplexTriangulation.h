#pragma once
// Triangulation of a planar complex of closed polygons (cross-section caps):
// the polygons are grouped into nesting regions, every region triangulated
// with the constrained Delaunay triangulator, and the triangles whose
// nesting count is odd (the filled area, even-odd rule) are kept.

#include <vector>

namespace gsk {

template <typename T>
class Polygon2;
using Polygon2d = Polygon2<double>;
class VFTriangleMesh;

// One outermost polygon with the polygons nested inside it.
struct PlaneComplexRegion
{
    // The inner polygons in increasing index, then the outermost one.
    std::vector<unsigned> vPolygons;
    // Level 0 holds the outermost polygon; level d the polygons nested d
    // deep, in increasing index.
    std::vector<std::vector<unsigned>> vLevels;
};

// With vVertexMapping empty every polygon point becomes a new vertex at
// (x, y, 0); otherwise the triangles join the mapped vertices (one list per
// polygon, one ID per point). New triangles (group 0) are appended to
// pNewTriangles when given. False when a region could not be triangulated.
bool TriangulatePlaneComplex(const std::vector<Polygon2d>& vPlanePolygons,
                             const std::vector<std::vector<unsigned>>& vVertexMapping, VFTriangleMesh& mesh,
                             std::vector<unsigned>* pNewTriangles);

// Remeshes the listed triangles towards edge lengths in
// [fEdgeLength / 2, fEdgeLength] (six passes, border fixed) and replaces the
// list with the remeshed triangles.
void RefinePlaneComplexFill(VFTriangleMesh& mesh, std::vector<unsigned>& vTriangles, float fEdgeLength);

// Appends the regions in the order their outermost polygons are found.
void ComputePlaneComplexRegions(const std::vector<Polygon2d>& vPlanePolygons,
                                std::vector<PlaneComplexRegion>& vRegions);
// Every point of the inner polygon lies inside the outer one.
bool PolygonInPolygon(const Polygon2d& outer, const Polygon2d& inner);

} // namespace gsk
