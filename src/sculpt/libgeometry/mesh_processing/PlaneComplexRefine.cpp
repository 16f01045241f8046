// Remeshing of a plane-complex fill with the refinement engine.

#include "sculpt/libgeometry/mesh_processing/MeshRefinement.h"
#include "sculpt/libgeometry/mesh_processing/PlaneComplexTriangulation.h"

namespace gsk {

void RefinePlaneComplexFill(VFTriangleMesh& mesh, std::vector<unsigned>& vTriangles, float fEdgeLength)
{
    MeshRefinement refine;
    refine.SetMesh(&mesh, nullptr);
    // The fill's border joins the loops it closes: its vertices stay put and
    // its edges are not split.
    refine.SetPreserveROIBoundary(true);
    refine.SetFixedBoundary(true);
    refine.SetSplitPositionMode(0); // straight midpoints: the fill is flat
    refine.SetROI(vTriangles, false);
    refine.SetEdgeLengthRange(0.5f * fEdgeLength, fEdgeLength);
    refine.SetSmoothSpeed(0.5f);
    refine.SetPreventFlips(true);
    for (int i = 0; i < 6; ++i)
        refine.RefineStep();
    vTriangles = refine.GetROITriangles();
}

} // namespace gsk
