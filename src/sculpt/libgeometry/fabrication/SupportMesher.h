#pragma once
// Turns a support post graph into one closed solid: the posts are written as
// an implicit field into a voxel grid, the grid's zero surface polygonized
// into a surface mesh, and the mesh reduced.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/fabrication/SupportPostGraph.h"
#include "sculpt/libgeometry/mesh_processing/ImplicitFunction.h"
#include "sculpt/libgeometry/mesh_processing/VoxelGrid.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace gsk {

class GSurface;
class ProgressMonitor;

class SupportMesher
{
public:
    // Empty edge list, automatic cell size.
    SupportMesher(SupportPostGraph* pGraph, float fScale);

    // An empty list meshes the graph's own edges.
    void SetEdges(const std::vector<SupportPostGraph::Edge>& vEdges) { m_vEdges = vEdges; }
    // Not above 0: automatic (also when the request would exceed the cell
    // budget).
    void SetCellSize(float fSize) { m_fCellSize = fSize; }
    // Sizes the grid around the posts (three cells of margin) and fills it
    // with the implicit values of the solid.
    void GenerateSolid(VoxelGrid<float, float>& grid, ProgressMonitor* pProgress);
    // Makes the grid's zero surface the surface's mesh ("Meshing...").
    void GenerateMesh(VoxelGrid<float, float>& grid, boost::shared_ptr<GSurface> pSurface,
                      ProgressMonitor* pProgress);
    // Reduces to a minimum edge length from the grid's size ("Reducing...").
    void ReduceMesh(VoxelGrid<float, float>& grid, boost::shared_ptr<GSurface> pSurface, ProgressMonitor* pProgress);

    SupportPostGraph* m_pGraph;
    std::vector<SupportPostGraph::Edge> m_vEdges;
    float m_fCellSize = -1.0f;
    float m_fScale;
    Box3f m_Bounds;
    float m_fMinRadius = 0;
};

// The grid as the polygonizer's implicit function.
class SupportMesherGridImplicit : public ImplicitFunction
{
public:
    float Value(const Vector3f& vPoint) override;
    Vector3f& Gradient(Vector3f& vGradient, const Vector3f& vPoint) override;
    int GetSeedCount() override { return int(m_vSeedPoints.size()); }
    void GetSeeds(float* pBuffer, int& nCount, int nCapacity) override;
    void ValueAndGradient(const Vector3f& vPoint, Vector3f& vGradient, float& fValue) override;

    std::vector<Vector3f> m_vSeedPoints;
    VoxelGrid<float, float>* m_pGrid = nullptr;
};

} // namespace gsk
