#pragma once
// The triangle store shared by the mesh's spatial structures: the used
// triangles of a mesh with their boxes, searched box-first. Built lazily.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <cstdint>
#include <vector>

namespace gsk {

class IMesh;
class IDMap;
class ITriangleFilter;

class MeshTriangleScan
{
public:
    void Bind(const IMesh* pMesh);
    void Reset() { m_bBuilt = false; m_vEntries.clear(); m_Bounds = Empty(); }
    bool IsBuilt() const { return m_bBuilt; }
    void Build();
    void Remove(const std::vector<unsigned>& vTriangles);
    void Update(const std::vector<unsigned>& vTriangles);
    void Remap(const IDMap& triangleMap);
    const Box3f& Bounds() const { return m_Bounds; }
    std::size_t Size() const { return m_vEntries.size(); }

    bool Nearest(const Vector3f& vPoint, float fBound, const ITriangleFilter* pFilter, Vector3f& vNearest,
                 unsigned& tID, float* pDistance = nullptr) const;
    bool FirstHit(const Vector3f& vOrigin, const Vector3f& vDirection, const ITriangleFilter* pFilter,
                  Vector3f& vHit, unsigned& tID) const;
    // Number of triangles the ray crosses ahead of its origin.
    unsigned CountHits(const Vector3f& vOrigin, const Vector3f& vDirection) const;

    static Box3f Empty();

private:
    struct Entry
    {
        unsigned tID;
        Box3f box;
    };
    Entry MakeEntry(unsigned tID) const;

    const IMesh* m_pMesh = nullptr;
    bool m_bBuilt = false;
    std::vector<Entry> m_vEntries;
    Box3f m_Bounds = Empty();
};

} // namespace gsk
