#include "sculpt/libgeometry/mesh/UVLayerMesh.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/IDMap.h"

#include <algorithm>

namespace gsk {

namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh/UVLayerMesh";

bool ValidT(unsigned tID) { return tID != IMesh::InvalidID; }

void RaiseNextGroup(VFTriangleMesh& mesh, std::uint32_t nGroup)
{
    if (mesh.GetNextGroupID() < nGroup + 1)
        mesh.SetNextGroupID(nGroup + 1);
}
} // namespace

UVLayerMesh::UVLayerMesh(const UVLayerMesh& other) : VFTriangleMesh(), IUVSource(), m_pSurfaceMesh(other.m_pSurfaceMesh)
{
    Copy(other, false);
}

bool UVLayerMesh::IsCompact() const
{
    unsigned nExpected = 0;
    for (unsigned vID : Vertices()) {
        if (vID != nExpected++ || GetTriangleCount(vID) == 0)
            return false;
    }
    return true;
}

bool UVLayerMesh::GetTriangleUVs(unsigned tID, Vector2f vUV[3]) const
{
    if (!IsTriangle(tID))
        return false;
    const unsigned* pTri = GetTriangle(tID);
    for (int j = 0; j < 3; ++j) {
        const Vector3f& p = GetVertexRecord(pTri[j]).vPosition;
        vUV[j] = Vector2f(p[0], p[1]);
    }
    return true;
}

void UVLayerMesh::InitializeFromMesh(const VFTriangleMesh& source, IDMap& vertexMap, const IDMap& triangleMap,
                                     bool bCompactVertices)
{
    vertexMap.Initialize(source.GetMaxVertexID(), source.GetMaxVertexID());
    Clear(true);
    SetNextGroupID(source.GetNextGroupID());
    if (bCompactVertices) {
        for (unsigned vID : source.Vertices())
            if (source.GetVertexEdgeCount(vID) > 0)
                vertexMap.SetMapping(vID, AppendVertexFrom(vID, source));
    } else {
        const Vector3f up(0, 0, 1);
        BeginMultipleVertexInsert();
        for (unsigned vID : source.Vertices()) {
            InsertVertexAtID(vID, source.GetVertexRecord(vID).vPosition, &up);
            vertexMap.SetMapping(vID, vID);
        }
        EndMultipleVertexInsert();
    }
    BeginMultipleTriangleInsert();
    for (unsigned tID : source.Triangles()) {
        const unsigned tNewID = triangleMap.GetMapping(tID);
        lgASSERT(ValidT(tNewID));
        if (!ValidT(tNewID))
            continue;
        const unsigned* pTri = source.GetTriangle(tID);
        const unsigned v[3] = {vertexMap.GetMapping(pTri[0]), vertexMap.GetMapping(pTri[1]),
                               vertexMap.GetMapping(pTri[2])};
        if (!InsertTriangleAtID(tNewID, v[0], v[1], v[2]))
            continue;
        const std::uint32_t nGroup = source.GetTriangleGroup(tID);
        SetTriangleGroup(tNewID, nGroup);
        RaiseNextGroup(*this, nGroup);
    }
    EndMultipleTriangleInsert();
}

bool UVLayerMesh::AppendLayer(const UVLayerMesh& source, const IDMap& triangleMap, IDMap& vertexMap,
                              const IDMap* pPrescribedVertexMap, const IDMap* pGroupMap)
{
    const std::uint64_t nSourceSize = source.GetMaxVertexID();
    vertexMap.Initialize(nSourceSize, nSourceSize + GetMaxVertexID());
    std::vector<bool> vMapped(nSourceSize, false);
    if (pPrescribedVertexMap != nullptr) {
        const Vector3f zero(0, 0, 0);
        for (unsigned vID : source.Vertices()) {
            const unsigned vTarget = pPrescribedVertexMap->GetMapping(vID);
            if (vTarget == InvalidID)
                continue;
            if (!IsVertex(vTarget)) {
                const bool bOK = InsertVertexAtID(vTarget, source.GetVertexRecord(vID).vPosition, &zero);
                lgASSERT(bOK);
            }
            vertexMap.SetMapping(vID, vTarget);
            vMapped[vID] = true;
        }
    }
    for (unsigned vID : source.Vertices())
        if (!vMapped[vID])
            vertexMap.SetMapping(vID, AppendVertexFrom(vID, source));

    IDMap shiftMap;
    if (pGroupMap == nullptr) {
        shiftMap.SetShift(std::int32_t(GetNextGroupID() + 1));
        pGroupMap = &shiftMap;
    }
    for (unsigned tID : source.Triangles()) {
        const unsigned tNewID = triangleMap.GetMapping(tID);
        if (tNewID == InvalidID)
            continue;
        const unsigned* pTri = source.GetTriangle(tID);
        const unsigned v[3] = {vertexMap.GetMapping(pTri[0]), vertexMap.GetMapping(pTri[1]),
                               vertexMap.GetMapping(pTri[2])};
        if (v[0] == InvalidID || v[1] == InvalidID || v[2] == InvalidID)
            continue;
        lgASSERT(! IsTriangle(tNewID));
        const bool bOK = InsertTriangleAtID(tNewID, v[0], v[1], v[2]);
        lgASSERT(bOK);
        if (!bOK)
            continue;
        const std::uint32_t nGroup = pGroupMap->GetMapping(source.GetTriangleGroup(tID));
        SetTriangleGroup(tNewID, nGroup);
        RaiseNextGroup(*this, nGroup);
    }
    return true;
}

bool UVLayerMesh::CompactLayer(IDMap& vertexMap, const IDMap& triangleMap, bool bDropUnusedVertices)
{
    const unsigned nOldMaxV = GetMaxVertexID();
    vertexMap.Initialize(nOldMaxV, nOldMaxV);
    bool bMoved = false;
    unsigned vNext = 0;
    for (unsigned vID : Vertices()) {
        if (bDropUnusedVertices && GetTriangleCount(vID) == 0) {
            bMoved = true;
            continue;
        }
        bMoved = bMoved || vNext != vID;
        vertexMap.SetMapping(vID, vNext++);
    }
    if (vNext != nOldMaxV)
        bMoved = true;
    unsigned tMaxID = 0;
    for (unsigned tID : Triangles()) {
        const unsigned tNew = triangleMap.GetMapping(tID);
        bMoved = bMoved || tNew != tID;
        if (tNew != InvalidID)
            tMaxID = std::max(tMaxID, tNew + 1);
    }
    unsigned eNext = 0;
    for (unsigned eID : Edges())
        bMoved = bMoved || eID != eNext++;
    bMoved = bMoved || eNext != GetMaxEdgeID() || tMaxID != GetMaxTriangleID();
    if (!bMoved)
        return false;

    // Rebuild from a copy: vertices in ascending old ID get dense IDs, the
    // triangles go to their mapped IDs and the edges are made anew, densely.
    const VFTriangleMesh old(*this);
    const std::uint32_t nNextGroup = GetNextGroupID();
    Clear(false);
    for (unsigned vID : old.Vertices()) {
        const unsigned vNewID = vertexMap.GetMapping(vID);
        if (vNewID == InvalidID)
            continue;
        const unsigned vMaxID = vNext;
        lgASSERT(vNewID != IMesh::InvalidID);
        lgASSERT(vNewID < vMaxID);
        AppendVertexFrom(vID, old);
    }
    BeginMultipleTriangleInsert();
    for (unsigned tID : old.Triangles()) {
        const unsigned tNew = triangleMap.GetMapping(tID);
        const unsigned* iter = &tNew;
        lgASSERT(*iter != IMesh::InvalidID);
        lgASSERT(*iter < tMaxID);
        if (tNew == InvalidID)
            continue;
        const unsigned* pTri = old.GetTriangle(tID);
        const unsigned v[3] = {vertexMap.GetMapping(pTri[0]), vertexMap.GetMapping(pTri[1]),
                               vertexMap.GetMapping(pTri[2])};
        if (!InsertTriangleAtID(tNew, v[0], v[1], v[2]))
            continue;
        SetTriangleGroup(tNew, old.GetTriangleGroup(tID));
        SetTriangleExtraID(tNew, old.GetTriangleExtraID(tID));
        SetTriangleFlags(tNew, old.GetTriangleFlags(tID));
    }
    EndMultipleTriangleInsert();
    SetNextGroupID(nNextGroup);
    return true;
}

void UVLayerMesh::InitializeFromVertexUVs(const VFTriangleMesh& source, std::uint32_t nGroupID)
{
    std::vector<Vector2f> vUVs(source.GetMaxVertexID());
    for (unsigned vID : source.Vertices())
        vUVs[vID] = source.GetVertexUV(vID);
    InitializeFromUVArray(source, vUVs, nGroupID);
}

void UVLayerMesh::InitializeFromUVArray(const VFTriangleMesh& source, const std::vector<Vector2f>& vUVs,
                                        std::uint32_t nGroupID)
{
    Clear(true);
    std::vector<unsigned> vNew(source.GetMaxVertexID(), InvalidID);
    for (unsigned vID : source.Vertices()) {
        const Vector2f uv = vID < vUVs.size() ? vUVs[vID] : Vector2f(0, 0);
        vNew[vID] = AppendVertex(Vector3f(uv[0], uv[1], 0));
    }
    BeginMultipleTriangleInsert();
    for (unsigned tID : source.Triangles()) {
        const unsigned* pTri = source.GetTriangle(tID);
        if (InsertTriangleAtID(tID, vNew[pTri[0]], vNew[pTri[1]], vNew[pTri[2]]))
            SetTriangleGroup(tID, nGroupID);
    }
    EndMultipleTriangleInsert();
    RaiseNextGroup(*this, nGroupID);
}

} // namespace gsk
