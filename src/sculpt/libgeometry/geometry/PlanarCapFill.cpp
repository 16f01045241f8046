#include "sculpt/libgeometry/geometry/PlanarCapFill.h"

#include "sculpt/libgeometry/geometry/Frame3.h"
#include "sculpt/libgeometry/geometry/Polygon2.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/PlaneComplexTriangulation.h"

namespace gsk {

namespace {

// The axes of the identity frame turned so that +Z points along vTarget.
Frame3<float> FrameFacing(const Vector3f& vTarget, const Vector3f& vOrigin)
{
    Wm4::Matrix3<float> R;
    MakeAlignmentRotation(Vector3f(0, 0, 1), vTarget, R);
    Frame3<float> frame;
    frame.Origin = vOrigin;
    frame.Rotate(R, true);
    return frame;
}

} // namespace

bool FillPlanarCap(VFTriangleMesh& mesh, std::vector<std::uint32_t> vLoop, const Vector3f& vDirection,
                   float fEdgeLength, std::uint32_t nGroupID)
{
    // The 2D triangulation winds counter-clockwise about the frame's Z, which
    // is -d: the fill faces away from d.
    const Frame3<float> frame = FrameFacing(-vDirection, Vector3f(0, 0, 0));
    Polygon2d polygon;
    for (std::uint32_t vID : vLoop) {
        const Vector3f& p = mesh.GetVertexRecord(vID).vPosition;
        polygon.AppendVertex(Vector2d(double(frame.Axes[0].Dot(p)), double(frame.Axes[1].Dot(p))));
    }
    std::vector<unsigned> vTriangles;
    TriangulatePlaneComplex({polygon}, {vLoop}, mesh, &vTriangles);
    RefinePlaneComplexFill(mesh, vTriangles, fEdgeLength);
    for (unsigned tID : vTriangles)
        mesh.SetTriangleGroup(tID, nGroupID);
    MeshUtils::EstimateNormals(mesh, 1, false, nullptr);
    return true;
}

bool IsPolygonClockwise(const std::vector<Vector3f>& vPolygon, const Vector3f& vDirection)
{
    const Vector3f p0 = vPolygon.empty() ? Vector3f(0, 0, 0) : vPolygon.front();
    const Frame3<float> frame = FrameFacing(vDirection, p0);
    Polygon2f polygon;
    for (const Vector3f& p : vPolygon)
        polygon.AppendVertex(Vector2f(frame.Axes[0].Dot(p - p0), frame.Axes[1].Dot(p - p0)));
    return polygon.IsClockwise();
}

} // namespace gsk
