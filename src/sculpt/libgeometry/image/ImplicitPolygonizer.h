#pragma once
// Meshes the iso-surface of an implicit function by continuation from its
// seed points over a lattice of cubes (J. Bloomenthal, "An implicit surface
// polygonizer", Graphics Gems IV, 1994): the procedural core works on a
// plain state record; this object binds the function, the output mesh and
// the progress monitor to it.

#include "sculpt/libgeometry/base/VectorTypes.h"

namespace gsk {

class ImplicitFunction;
class ProgressMonitor;
class VFTriangleMesh;

struct Polygonizer;

class ImplicitPolygonizer
{
public:
    ImplicitPolygonizer() = default;
    ~ImplicitPolygonizer();
    ImplicitPolygonizer(const ImplicitPolygonizer&) = delete;
    ImplicitPolygonizer& operator=(const ImplicitPolygonizer&) = delete;

    void SetFunction(ImplicitFunction* pFunction) { m_pFunction = pFunction; }
    void SetMesh(VFTriangleMesh* pMesh) { m_pMesh = pMesh; }
    void SetProgressMonitor(ProgressMonitor* pMonitor) { m_pProgress = pMonitor; }
    // Cube size = mean over the axes of extent / resolution, lattice centred
    // in the box; false when the state cannot be allocated
    // ("create_polygonizer:: allocating polygonizer: ").
    bool Initialize(const Box3f& bounds, int nResolution);
    // False without a state; true otherwise, also after a cancellation.
    bool Polygonize(bool bComputeNormals, bool bFlipOrientation);

    ImplicitFunction* m_pFunction = nullptr;
    VFTriangleMesh* m_pMesh = nullptr;
    ProgressMonitor* m_pProgress = nullptr;
    Polygonizer* m_pState = nullptr;
};

// The procedural core (state records and their operations).
Polygonizer* create_polygonizer(ImplicitPolygonizer* pOwner, const Box3f& bounds, int nResolution,
                                int nIterations);
// Null when the seeds are used up, "aborted" after a cancellation.
const char* polygonize(Polygonizer* pState);
void init_seed_points(Polygonizer* pState);
int next_seed_point(Polygonizer* pState, Vector3f& vNegative, Vector3f& vPositive, float& fNegative,
                    float& fPositive);
int nextcwedge(int nEdge, int nFace);
void free_polygonizer(Polygonizer* pState);

} // namespace gsk
