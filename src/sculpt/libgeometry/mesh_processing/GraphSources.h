#pragma once
// Generic graph interfaces of the mesh kernel (neighbours and positions by
// ID) and their adapters over a triangle mesh.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/mesh/ValidityFunction.h"

#include <set>

#include <vector>

namespace gsk {

class VFTriangleMesh;

template <typename ID>
class INeighbourSource
{
public:
    virtual ~INeighbourSource() = default;
    virtual void GetNeighbours(ID id, std::vector<ID>& vNeighbours) = 0;
    // One past the largest ID (the node count for per-ID tables).
    virtual ID GetMaxID() = 0;
    virtual bool IsOrdered() { return false; }
};

template <typename ID>
class IPositionSource
{
public:
    virtual ~IPositionSource() = default;
    virtual void GetPosition(ID id, Vector3f& vPosition, Vector3f* pNormal) = 0;
    virtual ID GetMaxID() = 0;
};

// The one-ring of a mesh vertex, in edge-list or winding order.
class MeshOneRingSource : public INeighbourSource<unsigned int>
{
public:
    explicit MeshOneRingSource(const VFTriangleMesh* pMesh, bool bOrdered = false)
        : m_pMesh(pMesh), m_bOrdered(bOrdered) {}
    void GetNeighbours(unsigned int vID, std::vector<unsigned int>& vNeighbours) override;
    unsigned int GetMaxID() override;
    bool IsOrdered() override { return m_bOrdered; }

private:
    const VFTriangleMesh* m_pMesh;
    bool m_bOrdered;
};

class MeshPositionSource : public IPositionSource<unsigned int>
{
public:
    explicit MeshPositionSource(const VFTriangleMesh* pMesh) : m_pMesh(pMesh) {}
    void GetPosition(unsigned int vID, Vector3f& vPosition, Vector3f* pNormal) override;
    unsigned int GetMaxID() override;

private:
    const VFTriangleMesh* m_pMesh;
};

} // namespace gsk

// Accepts the boundary edges of a mesh.
class MU_IsBoundaryEdge : public gsk::ValidityFunction<unsigned int>
{
public:
    explicit MU_IsBoundaryEdge(const gsk::VFTriangleMesh* pMesh) : m_pMesh(pMesh) {}
    bool IsValid(const unsigned int& eID) override;

private:
    const gsk::VFTriangleMesh* m_pMesh;
};

// Accepts the IDs that are NOT in the set (an empty set accepts every ID).
class InSetValidityFunction : public gsk::ValidityFunction<unsigned int>
{
public:
    explicit InSetValidityFunction(const std::set<unsigned int>* pSet) : m_pSet(pSet) {}
    bool IsValid(const unsigned int& nID) override { return m_pSet->count(nID) == 0; }

private:
    const std::set<unsigned int>* m_pSet;
};
