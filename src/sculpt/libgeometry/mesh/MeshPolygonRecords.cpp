// The polygon records that undo and redo exchange: saving the polygons of a
// set of triangles, removing them and re-creating them under their own IDs.

#include "sculpt/libgeometry/mesh/MeshPolygons.h"

#include <algorithm>

namespace gsk {

int MeshPolygons::AppendPolygon(unsigned nSizeHint)
{
    return NewPolygon(nSizeHint);
}

bool MeshPolygons::RemovePolygon(int nPolygonID)
{
    auto it = m_Polygons.find(nPolygonID);
    if (it == m_Polygons.end())
        return false;
    for (std::uint32_t tID : it->second.vTriangles) {
        auto owner = m_TriangleIndex.find(tID);
        if (owner != m_TriangleIndex.end() && owner->second == nPolygonID)
            m_TriangleIndex.erase(owner);
    }
    m_Polygons.erase(it);
    return true;
}

void MeshPolygons::GetPolygonsOfTriangles(const std::vector<std::uint32_t>& vTriangles,
                                          std::vector<PolygonRecord>& vRecords) const
{
    std::vector<int> vIDs;
    vIDs.reserve(vTriangles.size());
    for (std::uint32_t tID : vTriangles) {
        const int nID = GetTrianglePolygon(tID);
        if (nID != 0)
            vIDs.push_back(nID);
    }
    std::sort(vIDs.begin(), vIDs.end());
    vIDs.erase(std::unique(vIDs.begin(), vIDs.end()), vIDs.end());
    for (int nID : vIDs)
        vRecords.push_back(m_Polygons.at(nID));
}

void MeshPolygons::ApplyPolygonRecords(const std::vector<PolygonRecord>& vRecords, bool bRemove,
                                       const VFTriangleMesh*)
{
    for (const PolygonRecord& record : vRecords) {
        if (bRemove) {
            RemovePolygon(record.nID);
            continue;
        }
        // A polygon still present under this ID is replaced by the record.
        RemovePolygon(record.nID);
        Polygon& polygon = m_Polygons[record.nID];
        polygon.nID = record.nID;
        polygon.vVertices = record.vVertices;
        polygon.vVertices2 = record.vVertices2;
        for (std::uint32_t tID : record.vTriangles) {
            polygon.vTriangles.push_back(tID);
            m_TriangleIndex[tID] = record.nID;
        }
        m_nLargestSize = std::max(m_nLargestSize, std::uint32_t(polygon.vTriangles.size()));
        m_nLastID = std::max(m_nLastID, record.nID);
    }
}

} // namespace gsk
