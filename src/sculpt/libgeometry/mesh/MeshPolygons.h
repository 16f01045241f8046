#pragma once
// Groups the triangles of a mesh into numbered polygons: each polygon is a
// set of triangles with the list of vertex IDs that outlines it, and a
// triangle belongs to at most one polygon. A surface keeps one for its mesh,
// stores it in its binary record and remaps it after compaction.

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace gsk {

class BinarySerializer;
class IDMap;
class IMesh;
class VFTriangleMesh;

class MeshPolygons
{
public:
    struct Polygon
    {
        int nID = 0;
        std::vector<std::uint32_t> vTriangles;
        std::vector<std::uint32_t> vVertices;
        // Parallel to vVertices (same length) or empty; remapped with its own
        // ID map when polygons are appended.
        std::vector<std::uint32_t> vVertices2;
    };

    // The record that undo and redo exchange.
    using PolygonRecord = Polygon;

    MeshPolygons() = default;
    // One polygon per used triangle, in ascending triangle ID (IDs 1, 2, ...).
    explicit MeshPolygons(const VFTriangleMesh& mesh);
    MeshPolygons(const VFTriangleMesh& mesh, const MeshPolygons& source, const IDMap& triangleMap,
                 const IDMap* pVertexMap);

    void Clear();
    int NewPolygon(unsigned nExpectedSize);
    // A new empty polygon under the next ID (the size hint is not used).
    int AppendPolygon(unsigned nSizeHint);
    // False when there is no such polygon; its triangles are unmapped.
    bool RemovePolygon(int nPolygonID);
    // Appends a copy of every polygon owning a listed triangle, each once,
    // in ascending polygon ID.
    void GetPolygonsOfTriangles(const std::vector<std::uint32_t>& vTriangles,
                                std::vector<PolygonRecord>& vRecords) const;
    // Re-creates the recorded polygons under their own IDs, or with bRemove
    // removes them; the mesh has no effect.
    void ApplyPolygonRecords(const std::vector<PolygonRecord>& vRecords, bool bRemove, const VFTriangleMesh* pMesh);
    bool AddTriangle(int nPolygonID, std::uint32_t tID);
    void CopyFrom(const MeshPolygons& source, const IDMap& triangleMap, const IDMap* pVertexMap);

    void Store(BinarySerializer& s) const;
    // False for another tag (nothing changed) or a record cut short.
    bool Restore(BinarySerializer& s);

    void RemapIDs(const IDMap& vertexMap, const IDMap& triangleMap);
    // Raises a developer error for every listed triangle or vertex the mesh
    // does not have; returns whether all exist.
    bool CheckAgainstMesh(const IMesh& mesh) const;
    bool SetPolygonVertices(unsigned nPolygonID, const std::vector<std::uint32_t>& vVertices,
                            const std::vector<std::uint32_t>* pVertices2);
    void ExpandToPolygons(const std::set<std::uint32_t>& vTriangles, std::set<std::uint32_t>& vOut) const;
    void AddMissingTriangles(const VFTriangleMesh& mesh);

    const std::map<int, Polygon>& Polygons() const { return m_Polygons; }
    const Polygon* GetPolygon(int nID) const;
    // Polygon owning the triangle, or 0 when none does.
    int GetTrianglePolygon(std::uint32_t tID) const;
    std::size_t GetPolygonCount() const { return m_Polygons.size(); }
    std::uint32_t GetLargestSize() const { return m_nLargestSize; }
    int GetLastID() const { return m_nLastID; }

private:
    std::map<int, Polygon> m_Polygons;
    std::map<std::uint32_t, int> m_TriangleIndex;
    std::uint32_t m_nLargestSize = 0;
    int m_nLastID = 0;
};

// Replaces every ID the map maps by its new ID; unmapped IDs stay.
template <typename Key>
void RemapIDListMap(std::map<Key, std::vector<std::uint32_t>>& lists, const IDMap& map);
template <typename Key>
void OffsetIDListMap(std::map<Key, std::vector<std::uint32_t>>& lists, std::int32_t nOffset)
{
    for (auto& entry : lists)
        for (auto& id : entry.second)
            id = std::uint32_t(std::int64_t(id) + nOffset);
}

} // namespace gsk

#include "sculpt/libgeometry/mesh/IDMap.h"

namespace gsk {

template <typename Key>
void RemapIDListMap(std::map<Key, std::vector<std::uint32_t>>& lists, const IDMap& map)
{
    for (auto& entry : lists)
        for (auto& id : entry.second) {
            const unsigned nNew = map.GetMapping(id);
            if (nNew != 0xFFFFFFFFu)
                id = nNew;
        }
}

} // namespace gsk
