#pragma once
// A regular grid of values sampled at cell centres: cell (i, j, k) has its
// centre at origin + ((i + 0.5) h, (j + 0.5) h, (k + 0.5) h); values are
// stored x fastest, index = x + nx (y + ny z).

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/mesh_processing/ImplicitFunction.h"

#include <functional>
#include <vector>

namespace gsk {

class GSurface;
class VFTriangleMesh;

template <typename Value, typename Real>
class VoxelGrid
{
public:
    using Point = Wm4::Vector3<Real>;

    VoxelGrid() = default;
    virtual ~VoxelGrid() = default;

    // Stores the geometry and replaces the values by zeros.
    void Initialize(const Point& vOrigin, Real fCellSize, int nx, int ny, int nz);
    // Trilinear between cell centres; the gradient when asked.
    Value Sample(const Point& vPoint, Point* pGradient = nullptr) const;
    // Writes the distance field of a sphere into the cells within its
    // bounding range widened by nExtraCells.
    void SplatSphere(const Point& vCentre, Real fRadius, int nExtraCells);
    // One quad (two triangles) on the shared face of every pair of
    // face-adjacent cells whose values (cell, neighbour) satisfy the
    // predicate; corner vertices are shared.
    void ExtractBlockyMesh(const std::function<bool(Value, Value)>& predicate, VFTriangleMesh& mesh) const;

    Point m_vOrigin{0, 0, 0};
    Real m_fCellSize = 1;
    int m_nX = 0;
    int m_nY = 0;
    int m_nZ = 0;
    std::vector<Value> m_vValues;
};

extern template class VoxelGrid<float, float>;

// The grid as an implicit function for the polygonizer.
class M2SGridImplicit : public ImplicitFunction
{
public:
    float Value(const Vector3f& vPoint) override;
    Vector3f& Gradient(Vector3f& vGradient, const Vector3f& vPoint) override;
    int GetSeedCount() override { return int(m_vSeeds.size()); }
    void GetSeeds(float* pBuffer, int& nCount, int nCapacity) override;
    void ValueAndGradient(const Vector3f& vPoint, Vector3f& vGradient, float& fValue) override;
    // Appends seeds on (or fSeedOffset along the normal from) every
    // connected piece of the surface, or of its part overlapping the box:
    // triangle centroids at a stride that grows with the square root of the
    // piece's size.
    static void AddSeedPoints(M2SGridImplicit& implicit, GSurface& surface, float fSeedOffset, const Box3f* pBox);

    std::vector<Vector3f> m_vSeeds;
    VoxelGrid<float, float>* m_pGrid = nullptr;
};

// Smoothing filter of a grid (the scratch grid has the source's geometry).
class VoxelGridSmoother
{
public:
    void Pass(float fAlpha);

    VoxelGrid<float, float>* m_pSource = nullptr;
    VoxelGrid<float, float> m_Scratch;
};

} // namespace gsk
