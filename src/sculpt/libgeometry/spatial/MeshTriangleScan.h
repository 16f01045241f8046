#pragma once
// The triangle store shared by the mesh's spatial structures: the used
// triangles of a mesh with their boxes in a bounding-volume hierarchy (median
// split of the box centres on the widest axis, up to 8 triangles a leaf),
// built lazily. Triangles updated after the build are kept in a small loose
// list that every query scans; when that list grows past an eighth of the
// tree the next query rebuilds. Queries only read: once built, any number of
// threads may query at once.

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
    void Reset();
    bool IsBuilt() const { return m_bBuilt; }
    void Build();
    void Remove(const std::vector<unsigned>& vTriangles);
    void Update(const std::vector<unsigned>& vTriangles);
    void Remap(const IDMap& triangleMap);
    const Box3f& Bounds() const { return m_Bounds; }
    std::size_t Size() const { return m_nLive; }
    // True when updates since the build call for a rebuild.
    bool NeedsRebuild() const { return m_bBuilt && m_vLoose.size() * 8 > m_vEntries.size() + 64; }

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
    struct Node
    {
        Box3f box;
        std::uint32_t nFirst; // leaf: first entry; inner: left child (right = left + 1)
        std::uint32_t nCount; // leaf: entry count; inner: 0
    };
    Entry MakeEntry(unsigned tID) const;
    void BuildNode(std::uint32_t nNode, std::uint32_t nFirst, std::uint32_t nCount);
    // Calls visit(entry) for every live entry whose box passes boxTest, tree
    // and loose list alike; visit returns false to prune against the
    // current best.
    template <typename BoxTest, typename Visit>
    void Traverse(BoxTest boxTest, Visit visit) const;
    void MarkRemoved(unsigned tID);

    const IMesh* m_pMesh = nullptr;
    bool m_bBuilt = false;
    std::vector<Entry> m_vEntries;
    std::vector<Node> m_vNodes;
    std::vector<Entry> m_vLoose;
    // Where each triangle ID lives: index into the entries, or into the loose
    // list with the top bit set; InvalidID when not stored.
    std::vector<std::uint32_t> m_vWhere;
    std::size_t m_nLive = 0;
    Box3f m_Bounds = Empty();
};

} // namespace gsk
