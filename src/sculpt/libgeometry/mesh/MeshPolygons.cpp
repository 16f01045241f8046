#include "sculpt/libgeometry/mesh/MeshPolygons.h"

#include "sculpt/libgeometry/base/BinarySerializer.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <algorithm>

namespace gsk {

namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh/MeshPolygons";
constexpr const char* kPolygonsTag = "MeshPolygons 1.0";
constexpr unsigned kInvalid = IMesh::InvalidID;
} // namespace

MeshPolygons::MeshPolygons(const VFTriangleMesh& mesh)
{
    for (unsigned tID : mesh.Triangles()) {
        const int nID = NewPolygon(1);
        AddTriangle(nID, tID);
        const unsigned* pTri = mesh.GetTriangle(tID);
        m_Polygons[nID].vVertices.assign(pTri, pTri + 3);
    }
}

MeshPolygons::MeshPolygons(const VFTriangleMesh&, const MeshPolygons& source, const IDMap& triangleMap,
                           const IDMap* pVertexMap)
{
    CopyFrom(source, triangleMap, pVertexMap);
}

void MeshPolygons::Clear()
{
    m_TriangleIndex.clear();
    m_Polygons.clear();
    m_nLargestSize = 0;
    m_nLastID = 0;
}

int MeshPolygons::NewPolygon(unsigned)
{
    ++m_nLastID;
    auto it = m_Polygons.try_emplace(m_nLastID).first;
    it->second.nID = it->first;
    return m_nLastID;
}

bool MeshPolygons::AddTriangle(int nPolygonID, std::uint32_t tID)
{
    auto it = m_Polygons.find(nPolygonID);
    if (it == m_Polygons.end() || m_TriangleIndex.count(tID) != 0)
        return false;
    it->second.vTriangles.push_back(tID);
    m_TriangleIndex[tID] = nPolygonID;
    m_nLargestSize = std::max(m_nLargestSize, std::uint32_t(it->second.vTriangles.size()));
    return true;
}

void MeshPolygons::CopyFrom(const MeshPolygons& source, const IDMap& triangleMap, const IDMap* pVertexMap)
{
    if (&source == this) {
        const MeshPolygons copy(source);
        CopyFrom(copy, triangleMap, pVertexMap);
        return;
    }
    Clear();
    for (const auto& [nSourceID, poly] : source.m_Polygons) {
        std::vector<std::uint32_t> vMapped;
        vMapped.reserve(poly.vTriangles.size());
        bool bAllMapped = true;
        for (std::uint32_t t : poly.vTriangles) {
            const unsigned tNew = triangleMap.GetMapping(t);
            bAllMapped = bAllMapped && tNew != kInvalid;
            vMapped.push_back(tNew);
        }
        if (!bAllMapped)
            continue;
        const int nID = NewPolygon(unsigned(vMapped.size()));
        for (std::uint32_t t : vMapped)
            AddTriangle(nID, t);
        if (pVertexMap != nullptr) {
            Polygon& target = m_Polygons[nID];
            for (std::uint32_t v : poly.vVertices)
                target.vVertices.push_back(pVertexMap->GetMapping(v));
            if (poly.vVertices2.size() == poly.vVertices.size())
                target.vVertices2 = poly.vVertices2;
        }
    }
}

void MeshPolygons::Store(BinarySerializer& s) const
{
    s.WriteString(kPolygonsTag);
    s.WriteUInt(std::uint32_t(m_Polygons.size()));
    for (const auto& [nID, poly] : m_Polygons) {
        s.WriteInt(std::int32_t(nID));
        s.WriteUIntArray(poly.vTriangles);
        s.WriteUIntArray(poly.vVertices);
        s.WriteUIntArray(poly.vVertices2);
    }
}

bool MeshPolygons::Restore(BinarySerializer& s)
{
    std::string sTag;
    if (!s.ReadString(sTag) || sTag != kPolygonsTag)
        return false;
    std::uint32_t nCount = 0;
    bool bOK = s.ReadUInt(nCount);
    Clear();
    for (std::uint32_t i = 0; bOK && i < nCount; ++i) {
        std::int32_t nID = 0;
        Polygon poly;
        bOK = s.ReadInt(nID) && s.ReadUIntList(poly.vTriangles) && s.ReadUIntList(poly.vVertices) &&
              s.ReadUIntList(poly.vVertices2);
        if (!bOK)
            break;
        poly.nID = nID;
        for (std::uint32_t t : poly.vTriangles)
            m_TriangleIndex[t] = nID;
        m_nLargestSize = std::max(m_nLargestSize, std::uint32_t(poly.vVertices.size()));
        m_nLastID = std::max(m_nLastID, int(nID));
        m_Polygons.try_emplace(nID, std::move(poly));
    }
    if (!bOK && lgAssertReport(lgAssertSourcePath, __LINE__, "bOK"))
        lgRaiseFatalError();
    return bOK;
}

void MeshPolygons::RemapIDs(const IDMap& vertexMap, const IDMap& triangleMap)
{
    m_TriangleIndex.clear();
    for (auto& [nID, poly] : m_Polygons) {
        for (std::uint32_t& t : poly.vTriangles) {
            const unsigned tNew = triangleMap.GetMapping(t);
            if (tNew != kInvalid)
                t = tNew;
            m_TriangleIndex.try_emplace(t, nID);
        }
        for (std::uint32_t& v : poly.vVertices) {
            const unsigned vNew = vertexMap.GetMapping(v);
            if (vNew != kInvalid)
                v = vNew;
        }
    }
}

bool MeshPolygons::CheckAgainstMesh(const IMesh& mesh) const
{
    bool bAll = true;
    for (const auto& [nID, poly] : m_Polygons) {
        for (std::uint32_t t : poly.vTriangles)
            if (!mesh.IsTriangle(t)) {
                bAll = false;
                lgRaiseDevelError();
            }
        for (std::uint32_t v : poly.vVertices)
            if (!mesh.IsVertex(v)) {
                bAll = false;
                lgRaiseDevelError();
            }
    }
    return bAll;
}

bool MeshPolygons::SetPolygonVertices(unsigned nPolygonID, const std::vector<std::uint32_t>& vVertices,
                                      const std::vector<std::uint32_t>* pVertices2)
{
    auto it = m_Polygons.find(int(nPolygonID));
    if (it == m_Polygons.end())
        return false;
    it->second.vVertices = vVertices;
    if (pVertices2 != nullptr && pVertices2->size() == vVertices.size())
        it->second.vVertices2 = *pVertices2;
    return true;
}

void MeshPolygons::ExpandToPolygons(const std::set<std::uint32_t>& vTriangles, std::set<std::uint32_t>& vOut) const
{
    for (std::uint32_t t : vTriangles) {
        auto it = m_TriangleIndex.find(t);
        if (it == m_TriangleIndex.end()) {
            vOut.insert(t);
            continue;
        }
        auto poly = m_Polygons.find(it->second);
        if (poly != m_Polygons.end())
            vOut.insert(poly->second.vTriangles.begin(), poly->second.vTriangles.end());
    }
}

void MeshPolygons::AddMissingTriangles(const VFTriangleMesh& mesh)
{
    for (unsigned tID : mesh.Triangles()) {
        if (m_TriangleIndex.count(tID) != 0)
            continue;
        const unsigned* pTri = mesh.GetTriangle(tID);
        const int nID = NewPolygon(1);
        AddTriangle(nID, tID);
        m_Polygons[nID].vVertices.assign(pTri, pTri + 3);
    }
}

const MeshPolygons::Polygon* MeshPolygons::GetPolygon(int nID) const
{
    auto it = m_Polygons.find(nID);
    return it == m_Polygons.end() ? nullptr : &it->second;
}

int MeshPolygons::GetTrianglePolygon(std::uint32_t tID) const
{
    auto it = m_TriangleIndex.find(tID);
    return it == m_TriangleIndex.end() ? 0 : it->second;
}

} // namespace gsk
