#pragma once
// Surface and mesh operations that several tools and scene objects need but
// that belong to no single tool.

#include <boost/shared_ptr.hpp>

#include <set>
#include <vector>

namespace gsk {
class GSurface;
class IDMap;
class SurfaceChange;
class VFTriangleMesh;
} // namespace gsk

namespace px {

// Appends a copy of append's mesh (with its materials and UV layers when
// bMaterialsAndUV) to surf, recording the append in change when one is
// given; pTriangleMap, when given, receives appended-to-new triangle IDs.
void AppendSurface(gsk::GSurface& surf, const gsk::GSurface& append, boost::shared_ptr<gsk::SurfaceChange> change,
                   bool bMaterialsAndUV, bool bInsertIntoOctree, gsk::IDMap* pTriangleMap);

// Replaces the target surface's mesh by a copy of the source surface's,
// appending the records of the replacement to the change when one is given.
void ReplaceSurfaceMesh(gsk::GSurface& target, const gsk::GSurface& source,
                        boost::shared_ptr<gsk::SurfaceChange> change, bool bMaterialsAndUV, bool bInsertIntoOctree,
                        gsk::IDMap* pTriangleMap);

void GetEdgeLengthStats(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles, float& fMin,
                        float& fMax, float& fMean);
bool IsBoundaryLoop(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vLoop);
void UpdateBoundaryMarks(gsk::VFTriangleMesh& mesh, const std::set<unsigned>& vertices);
void UpdateBoundaryMarks(gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vertices);

// Grows the seed triangles across edges while the dot product of the two
// triangles' unit normals exceeds fMinDot (the cosine of the crease angle);
// the seeds and every triangle reached are added to result.
void GrowByNormalAngle(const std::set<unsigned>& seeds, const gsk::VFTriangleMesh& mesh, std::set<unsigned>& result,
                       float fMinDot);

} // namespace px
