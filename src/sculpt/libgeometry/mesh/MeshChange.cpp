#include "sculpt/libgeometry/mesh/MeshChange.h"

#include "sculpt/libgeometry/base/BitSet.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh_processing/MeshSubMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

namespace gsk {

namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh/MeshChange";
constexpr unsigned kInvalid = IMesh::InvalidID;

using IDList = std::vector<std::uint32_t>;

// Refills an ID list with one entry per local ID slot, each the absolute ID
// that map gives for a local element in use.
template <typename Lookup>
void FillAbsoluteIDs(IDList& vIDs, unsigned nBound, const RefCountedVector<VFTriangleMesh::Vertex>* pVertices,
                     const RefCountedVector<VFTriangleMesh::Triangle>* pTriangles, Lookup&& lookup)
{
    vIDs.assign(nBound, kInvalid);
    if (pVertices)
        for (unsigned v : *pVertices)
            vIDs[v] = lookup(v);
    if (pTriangles)
        for (unsigned t : *pTriangles)
            vIDs[t] = lookup(t);
}

void FillVertexIDs(IDList& vIDs, const VFTriangleMesh& local, const IDMap& map, bool bInverse)
{
    FillAbsoluteIDs(vIDs, local.GetMaxVertexID(), &local.Vertices(), nullptr, [&](unsigned v) {
        return bInverse ? map.GetInverseMapping(v) : map.GetMapping(v);
    });
}

void FillTriangleIDs(IDList& vIDs, const VFTriangleMesh& local, const IDMap& map, bool bInverse)
{
    FillAbsoluteIDs(vIDs, local.GetMaxTriangleID(), nullptr, &local.Triangles(), [&](unsigned t) {
        return bInverse ? map.GetInverseMapping(t) : map.GetMapping(t);
    });
}

void GrowByTriangle(Box3f& box, const VFTriangleMesh& mesh, unsigned tID)
{
    const unsigned* p = mesh.GetTriangle(tID);
    for (int k = 0; k < 3; ++k) {
        Vector3f vPosition;
        mesh.GetVertex(p[k], vPosition);
        BoxContain(box, vPosition);
    }
}

Vector3f ArrayVector(const std::vector<float>& values, std::size_t i)
{
    return Vector3f(values[3 * i], values[3 * i + 1], values[3 * i + 2]);
}

// The vertex and triangle data of one part, read from its arrays when it is
// compact, else from its local mesh.
struct PartReader {
    const MeshChange::SubMeshPart& part;

    void GetVertex(unsigned i, Vector3f& vPosition, Vector3f& vNormal, Color4f& color) const
    {
        if (part.m_bCompact) {
            vPosition = ArrayVector(part.m_Arrays.vPositions, i);
            vNormal = ArrayVector(part.m_Arrays.vNormals, i);
            const float* c = &part.m_Arrays.vColors[4 * std::size_t(i)];
            color = Color4f(c[0], c[1], c[2], c[3]);
            return;
        }
        part.m_Mesh.GetVertex(i, vPosition, &vNormal);
        color = part.m_Mesh.GetVertexColor(i);
    }

    CompactMeshArrays::Triangle GetTriangle(unsigned j) const
    {
        if (part.m_bCompact)
            return part.m_Arrays.vTriangles[j];
        const VFTriangleMesh::Triangle& t = part.m_Mesh.GetTriangleRecord(j);
        return CompactMeshArrays::Triangle{{t.nVertices[0], t.nVertices[1], t.nVertices[2]}, t.nGroupID, t.nFlags};
    }

    bool HasVertex(unsigned i) const
    {
        return part.m_bCompact ? i < part.m_Arrays.vertexBits.Size() && part.m_Arrays.vertexBits.Test(i)
                               : part.m_Mesh.IsVertex(i);
    }

    bool HasTriangle(unsigned j) const
    {
        return part.m_bCompact ? j < part.m_Arrays.triangleBits.Size() && part.m_Arrays.triangleBits.Test(j)
                               : part.m_Mesh.IsTriangle(j);
    }

    void GrowBounds(Box3f& box) const
    {
        for (unsigned j = 0; j < part.m_vTriangleIDs.size(); ++j) {
            if (!HasTriangle(j))
                continue;
            const CompactMeshArrays::Triangle t = GetTriangle(j);
            for (unsigned v : t.nVertices) {
                Vector3f vPosition, vNormal;
                Color4f color;
                GetVertex(v, vPosition, vNormal, color);
                BoxContain(box, vPosition);
            }
        }
    }
};

void RemovePart(const MeshChange::SubMeshPart& part, VFTriangleMesh& mesh, IMeshOctree* pOctree,
                MeshPolygons* pPolygons, ChangeBounds* pBounds)
{
    IDList vRemoved;
    vRemoved.reserve(part.m_vTriangleIDs.size());
    for (unsigned t : part.m_vTriangleIDs) {
        if (pBounds && mesh.IsTriangle(t))
            GrowByTriangle(pBounds->OldRegion, mesh, t);
        mesh.RemoveTriangle(t);
        vRemoved.push_back(t);
    }
    if (pOctree)
        pOctree->RemoveTriangles(vRemoved);
    if (pPolygons)
        pPolygons->ApplyPolygonRecords(part.m_vPolygons, true, &mesh);
}

void InsertPart(const MeshChange::SubMeshPart& part, bool bRestorePolygons, VFTriangleMesh& mesh,
                IMeshOctree* pOctree, MeshPolygons* pPolygons, ChangeBounds* pBounds)
{
    const PartReader reader{part};
    mesh.BeginMultipleVertexInsert();
    for (unsigned i = 0; i < part.m_vVertexIDs.size(); ++i) {
        const unsigned v = part.m_vVertexIDs[i];
        // Local slots that held no vertex (never made by the recording
        // paths) are passed over instead of inserting a stray vertex.
        if (v == kInvalid || !reader.HasVertex(i))
            continue;
        Vector3f vPosition, vNormal;
        Color4f color;
        reader.GetVertex(i, vPosition, vNormal, color);
        if (mesh.IsVertex(v))
            mesh.SetVertex(v, vPosition, &vNormal);
        else
            mesh.InsertVertexAtID(v, vPosition, &vNormal);
        mesh.SetVertexColor(v, color);
    }
    mesh.EndMultipleVertexInsert();

    IDList vInserted;
    vInserted.reserve(part.m_vTriangleIDs.size());
    mesh.BeginMultipleTriangleInsert();
    for (unsigned j = 0; j < part.m_vTriangleIDs.size(); ++j) {
        const unsigned t = part.m_vTriangleIDs[j];
        if (t == kInvalid || !reader.HasTriangle(j))
            continue;
        const CompactMeshArrays::Triangle local = reader.GetTriangle(j);
        const unsigned a = part.m_vVertexIDs[local.nVertices[0]];
        const unsigned b = part.m_vVertexIDs[local.nVertices[1]];
        const unsigned c = part.m_vVertexIDs[local.nVertices[2]];
        // A slot still in use is not overwritten: the record does not
        // report it and replay goes on with the next triangle.
        if (!mesh.InsertTriangleAtID(t, a, b, c))
            continue;
        vInserted.push_back(t);
        mesh.SetTriangleGroup(t, local.nGroupID);
        mesh.SetTriangleFlags(t, local.nFlags);
        if (pBounds)
            GrowByTriangle(pBounds->NewRegion, mesh, t);
    }
    mesh.EndMultipleTriangleInsert();
    if (bRestorePolygons && pPolygons)
        pPolygons->ApplyPolygonRecords(part.m_vPolygons, false, &mesh);
    if (pOctree)
        pOctree->UpdateTriangles(vInserted);
}

void RemoveUVPart(const MeshChange::SubMeshUVPart& part, VFTriangleMesh& layer)
{
    for (unsigned t : part.m_vTriangleIDs)
        if (t != kInvalid && layer.IsTriangle(t))
            layer.RemoveTriangle(t);
}

void InsertUVPart(const MeshChange::SubMeshUVPart& part, VFTriangleMesh& layer, const Vector3f& vDefaultNormal)
{
    layer.BeginMultipleVertexInsert();
    for (unsigned i = 0; i < part.m_vVertexIDs.size(); ++i) {
        if (!part.m_Mesh.IsVertex(i))
            continue;
        const unsigned vOldID = part.m_vVertexIDs[i];
        if (vOldID == kInvalid) {
            lgASSERT(vOldID != IMesh::InvalidID);
            continue;
        }
        Vector3f vPosition;
        part.m_Mesh.GetVertex(i, vPosition);
        if (layer.IsVertex(vOldID))
            layer.SetVertex(vOldID, vPosition);
        else
            layer.InsertVertexAtID(vOldID, vPosition, &vDefaultNormal);
    }
    layer.EndMultipleVertexInsert();
    layer.BeginMultipleTriangleInsert();
    for (unsigned j = 0; j < part.m_vTriangleIDs.size(); ++j) {
        if (!part.m_Mesh.IsTriangle(j) || part.m_vTriangleIDs[j] == kInvalid)
            continue;
        const unsigned* p = part.m_Mesh.GetTriangle(j);
        const unsigned t = part.m_vTriangleIDs[j];
        if (layer.InsertTriangleAtID(t, part.m_vVertexIDs[p[0]], part.m_vVertexIDs[p[1]], part.m_vVertexIDs[p[2]]))
            layer.SetTriangleGroup(t, part.m_Mesh.GetTriangleGroup(j));
    }
    layer.EndMultipleTriangleInsert();
}

const Vector3f kRemovedUVNormal(0, 0, 0);
const Vector3f kAddedUVNormal(0, 0, 1);

std::uint64_t PartByteSize(const MeshChange::SubMeshPart& part)
{
    const std::uint64_t nMesh = part.m_bCompact ? part.m_Arrays.GetByteSize() : part.m_Mesh.GetMemoryUsage();
    return nMesh + 4 * std::uint64_t(part.m_vTriangleIDs.size() + part.m_vVertexIDs.size());
}

std::uint64_t UVPartByteSize(const MeshChange::SubMeshUVPart& part)
{
    return part.m_Mesh.GetMemoryUsage() + 4 * std::uint64_t(part.m_vTriangleIDs.size() + part.m_vVertexIDs.size());
}

} // namespace

MeshChange::MeshChange() = default;
MeshChange::~MeshChange() = default;

namespace {

// Stores the sub-mesh S as the removed part; the maps take edited-mesh IDs
// to S IDs. The triangles' flag words are taken from the edited mesh, since
// the sub-mesh copy does not carry them and undo must give them back.
void StoreRemovedSubMesh(MeshChange::SubMeshPart& part, const VFTriangleMesh& mesh, const VFTriangleMesh& sub,
                         const IDMap& vertexMap, const IDMap& triangleMap, const MeshPolygons* pPolygons)
{
    FillCompactMeshArrays(part.m_Arrays, sub, false, false);
    part.m_bCompact = true;
    part.m_Mesh.Clear(false);
    FillVertexIDs(part.m_vVertexIDs, sub, vertexMap, true);
    part.m_vTriangleIDs.assign(sub.GetMaxTriangleID(), kInvalid);
    IDList vRecorded;
    vRecorded.reserve(sub.GetMaxTriangleID());
    for (unsigned t : sub.Triangles()) {
        const unsigned id = triangleMap.GetInverseMapping(t);
        part.m_vTriangleIDs[t] = id;
        if (id == kInvalid)
            continue;
        vRecorded.push_back(id);
        part.m_Arrays.vTriangles[t].nFlags = mesh.GetTriangleFlags(id);
    }
    if (pPolygons)
        pPolygons->GetPolygonsOfTriangles(vRecorded, part.m_vPolygons);
}

} // namespace

void MeshChange::RecordRemovedTriangles(const VFTriangleMesh& mesh, const std::vector<std::uint32_t>& vTriangles,
                                        const MeshPolygons* pPolygons)
{
    VFTriangleMesh sub;
    IDMap vertexMap(true), triangleMap(true);
    MeshUtils::GetSubMesh(mesh, sub, vTriangles, &vertexMap, &triangleMap, false);
    StoreRemovedSubMesh(m_RemovedPart, mesh, sub, vertexMap, triangleMap, pPolygons);
}

void MeshChange::RecordRemovedTriangles(const VFTriangleMesh& mesh, const BitSet& triangles,
                                        const MeshPolygons* pPolygons)
{
    VFTriangleMesh sub;
    IDMap vertexMap, triangleMap;
    MeshUtils::GetSubMesh(mesh, sub, triangles, &vertexMap, &triangleMap, false);
    StoreRemovedSubMesh(m_RemovedPart, mesh, sub, vertexMap, triangleMap, pPolygons);
}

void MeshChange::RecordRemovedUV(GSurface& surface)
{
    if (m_bHasSubMeshUV)
        lgASSERT(! m_bHasSubMeshUV);
    if (surface.GetNumUVLayers() == 0)
        return;
    const UVLayerMesh* pLayer = surface.GetUVLayerMesh(0, false);
    if (pLayer)
        RecordRemovedUV(*pLayer, m_RemovedPart.m_vTriangleIDs);
}

void MeshChange::RecordRemovedUV(const VFTriangleMesh& layer, const std::vector<std::uint32_t>& vTriangles)
{
    UVLayerMesh sub;
    IDMap vertexMap, triangleMap;
    MeshUtils::GetSubMesh(layer, sub, vTriangles, &vertexMap, &triangleMap, false);
    SetRemovedUVFromSubMesh(layer, sub, vertexMap, triangleMap);
}

void MeshChange::RecordRemovedUV(const VFTriangleMesh& layer, const BitSet& triangles)
{
    UVLayerMesh sub;
    IDMap vertexMap, triangleMap;
    MeshUtils::GetSubMesh(layer, sub, triangles, &vertexMap, &triangleMap, false);
    SetRemovedUVFromSubMesh(layer, sub, vertexMap, triangleMap);
}

void MeshChange::SetRemovedUVFromSubMesh(const VFTriangleMesh&, const UVLayerMesh& subMesh, const IDMap& vertexMap,
                                         const IDMap& triangleMap)
{
    m_RemovedUV.m_Mesh.Copy(subMesh, false);
    FillVertexIDs(m_RemovedUV.m_vVertexIDs, subMesh, vertexMap, true);
    FillTriangleIDs(m_RemovedUV.m_vTriangleIDs, subMesh, triangleMap, true);
    m_bHasSubMeshUV = true;
}

void MeshChange::CompactRemovedPart()
{
    FillCompactMeshArrays(m_RemovedPart.m_Arrays, m_RemovedPart.m_Mesh, false, false);
    m_RemovedPart.m_bCompact = true;
    m_RemovedPart.m_Mesh.Clear(false);
}

void MeshChange::GetRemovedSubMesh(VFTriangleMesh** ppMesh, std::vector<std::uint32_t>** ppTriangleIDs,
                                   std::vector<std::uint32_t>** ppVertexIDs)
{
    *ppMesh = &m_RemovedPart.m_Mesh;
    *ppTriangleIDs = &m_RemovedPart.m_vTriangleIDs;
    *ppVertexIDs = &m_RemovedPart.m_vVertexIDs;
}

void MeshChange::InitializeFromMesh(const VFTriangleMesh& mesh, const IDMap& vertexMap, const IDMap& triangleMap)
{
    FillCompactMeshArrays(m_AddedPart.m_Arrays, mesh, false, false);
    m_AddedPart.m_bCompact = true;
    FillVertexIDs(m_AddedPart.m_vVertexIDs, mesh, vertexMap, false);
    FillTriangleIDs(m_AddedPart.m_vTriangleIDs, mesh, triangleMap, false);
    m_bHasAddedPart = true;
}

void MeshChange::RecordAddedUV(GSurface& surface)
{
    if (surface.GetNumUVLayers() == 0)
        return;
    const UVLayerMesh* pLayer = surface.GetUVLayerMesh(0, false);
    if (!pLayer)
        return;
    UVLayerMesh sub;
    IDMap vertexMap, triangleMap;
    MeshUtils::GetSubMesh(*pLayer, sub, m_AddedPart.m_vTriangleIDs, &vertexMap, &triangleMap, false);
    vertexMap.Invert();
    triangleMap.Invert();
    SetAddedUVFromSubMesh(sub, *pLayer, vertexMap, triangleMap);
}

void MeshChange::SetAddedUVFromSubMesh(const UVLayerMesh& subMesh, const VFTriangleMesh&, const IDMap& vertexMap,
                                       const IDMap& triangleMap)
{
    m_AddedUV.m_Mesh.Copy(subMesh, false);
    FillVertexIDs(m_AddedUV.m_vVertexIDs, subMesh, vertexMap, false);
    FillTriangleIDs(m_AddedUV.m_vTriangleIDs, subMesh, triangleMap, false);
    m_bHasSubMeshUV = true;
    m_bHasAddedUV = true;
}

void MeshChange::Apply(GSurface& surface, bool bForward, bool bUpdateSpatial, bool bUpdatePolygons,
                       ChangeBounds* pBounds) const
{
    VFTriangleMesh& mesh = surface.Mesh();
    IMeshOctree* pOctree = bUpdateSpatial ? &surface.Octree() : nullptr;
    MeshPolygons* pPolygons = bUpdatePolygons ? surface.Polygons() : nullptr;
    if (pBounds)
        *pBounds = ChangeBounds();
    auto forEachLayer = [&](auto&& step) {
        for (UVLayerMesh* pLayer : surface.UVLayers())
            if (pLayer)
                step(*pLayer);
    };
    if (bForward) {
        RemovePart(m_RemovedPart, mesh, pOctree, pPolygons, pBounds);
        if (m_bHasSubMeshUV)
            forEachLayer([&](UVLayerMesh& layer) { RemoveUVPart(m_RemovedUV, layer); });
        if (m_bHasAddedPart)
            InsertPart(m_AddedPart, false, mesh, pOctree, pPolygons, pBounds);
        if (m_bHasAddedUV)
            forEachLayer([&](UVLayerMesh& layer) { InsertUVPart(m_AddedUV, layer, kAddedUVNormal); });
        return;
    }
    if (m_bHasAddedUV)
        forEachLayer([&](UVLayerMesh& layer) { RemoveUVPart(m_AddedUV, layer); });
    if (m_bHasAddedPart)
        RemovePart(m_AddedPart, mesh, pOctree, pPolygons, pBounds);
    InsertPart(m_RemovedPart, true, mesh, pOctree, pPolygons, pBounds);
    forEachLayer([&](UVLayerMesh& layer) { InsertUVPart(m_RemovedUV, layer, kRemovedUVNormal); });
}

bool MeshChange::ApplyUV(GSurface& surface, bool bForward) const
{
    if (!m_bHasSubMeshUV || surface.GetNumUVLayers() == 0)
        return false;
    for (UVLayerMesh* pLayer : surface.UVLayers()) {
        if (!pLayer)
            return false;
        if (bForward) {
            RemoveUVPart(m_RemovedUV, *pLayer);
            if (m_bHasAddedUV)
                InsertUVPart(m_AddedUV, *pLayer, kAddedUVNormal);
        } else {
            if (m_bHasAddedUV)
                RemoveUVPart(m_AddedUV, *pLayer);
            InsertUVPart(m_RemovedUV, *pLayer, kRemovedUVNormal);
        }
    }
    return true;
}

void MeshChange::GetBounds(ChangeBounds& bounds) const
{
    bounds = ChangeBounds();
    PartReader{m_RemovedPart}.GrowBounds(bounds.OldRegion);
    PartReader{m_AddedPart}.GrowBounds(bounds.NewRegion);
}

std::uint64_t MeshChange::GetByteSize() const
{
    std::uint64_t n = PartByteSize(m_RemovedPart) + PartByteSize(m_AddedPart) + sizeof(MeshChange);
    if (m_bHasSubMeshUV)
        n += UVPartByteSize(m_RemovedUV) + UVPartByteSize(m_AddedUV);
    return n;
}

} // namespace gsk
