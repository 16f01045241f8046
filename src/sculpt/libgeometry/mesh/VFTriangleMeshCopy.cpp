// Copying, appending and compacting VFTriangleMesh. Renumbering is never
// silent: every operation that changes IDs fills the IDMaps it is given.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include "sculpt/libgeometry/base/ParallelManager.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/PrepareAppendTriangles_Job.h"

#include <algorithm>

namespace gsk {
namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh/VFTriangleMesh";

bool bySourceTriangle(const IDRecord4& a, const IDRecord4& b)
{
    return a.n[0] < b.n[0];
}
} // namespace

void VFTriangleMesh::Copy(const VFTriangleMesh& source, IDMap& vertexMap, IDMap* pTriangleMap, bool bCompact)
{
    if (&source == this)
        return;
    vertexMap.Initialize(source.GetMaxVertexID(), source.GetMaxVertexID());
    if (pTriangleMap)
        pTriangleMap->Initialize(source.GetMaxTriangleID(), source.GetMaxTriangleID());
    Clear(true);
    m_nNextGroupID = source.m_nNextGroupID;

    for (unsigned v : source.m_vVertices) {
        const Vertex& s = source.m_vVertices[v];
        unsigned vNew;
        if (!bCompact) {
            InsertVertexAtID(v, s.vPosition, &s.vNormal);
            vNew = v;
        } else {
            if (source.GetVertexEdgeCount(v) == 0) {
                vertexMap.SetMapping(v, InvalidID);
                continue;
            }
            vNew = AppendVertex(s.vPosition, &s.vNormal);
        }
        vertexMap.SetMapping(v, vNew);
        m_vVertices[vNew].vUV = s.vUV;
        SetVertexColor(vNew, s.vColor);
    }
    for (unsigned t : source.m_vTriangles) {
        const Triangle& s = source.m_vTriangles[t];
        const unsigned a = vertexMap.GetMapping(s.nVertices[0]);
        const unsigned b = vertexMap.GetMapping(s.nVertices[1]);
        const unsigned c = vertexMap.GetMapping(s.nVertices[2]);
        unsigned tNew = t;
        if (!bCompact)
            InsertTriangleAtID(t, a, b, c);
        else
            tNew = AppendTriangle(a, b, c);
        if (pTriangleMap)
            pTriangleMap->SetMapping(t, tNew);
        m_vTriangles[tNew].nGroupID = s.nGroupID;
        m_vTriangles[tNew].nExtraID = s.nExtraID;
    }
}

void VFTriangleMesh::Copy(const VFTriangleMesh& source, bool bCompact)
{
    IDMap map(false);
    if (!bCompact)
        map.SetShift(0);
    Copy(source, map, nullptr, bCompact);
}

void VFTriangleMesh::CopyVertexAttributes(const VFTriangleMesh& source, const IDMap& map)
{
    for (unsigned s : source.m_vVertices) {
        const unsigned t = map.GetInverseMapping(s);
        const Vertex& v = source.m_vVertices[s];
        SetVertex(t, v.vPosition, &v.vNormal);
        SetVertexColor(t, v.vColor);
    }
}

void VFTriangleMesh::CopyVertexAttributes(const VFTriangleMesh& source)
{
    if (source.GetVertexCount() != GetVertexCount())
        lgRaiseDevelError();
    for (unsigned s : source.m_vVertices) {
        const Vertex& v = source.m_vVertices[s];
        SetVertex(s, v.vPosition, &v.vNormal);
        SetVertexColor(s, v.vColor);
    }
}

bool VFTriangleMesh::AppendMesh(const VFTriangleMesh& source, std::vector<unsigned>& vertexMap, std::uint32_t nGroupID)
{
    vertexMap.resize(source.GetMaxVertexID());
    for (unsigned v : source.m_vVertices) {
        const Vertex& s = source.m_vVertices[v];
        const unsigned vNew = AppendVertex(s.vPosition, &s.vNormal);
        m_vVertices[vNew].vColor = s.vColor;
        m_vVertices[vNew].vUV = s.vUV;
        vertexMap[v] = vNew;
    }
    for (unsigned t : source.m_vTriangles) {
        const unsigned* c = source.m_vTriangles[t].nVertices;
        const unsigned tNew = AppendTriangle(vertexMap[c[0]], vertexMap[c[1]], vertexMap[c[2]]);
        m_vTriangles[tNew].nGroupID = nGroupID;
    }
    return true;
}

bool VFTriangleMesh::AppendMesh(const VFTriangleMesh& source, IDMap& vertexMap, IDMap* pTriangleMap,
                                const IDMap* pVertexAssignment, IDMap* pGroupMap, IDMap* pExtraIDMap, bool bSetupMaps)
{
    vertexMap.Initialize(source.GetMaxVertexID(), std::uint64_t(source.GetMaxVertexID()) + GetMaxVertexID());
    if (pTriangleMap)
        pTriangleMap->Initialize(source.GetMaxTriangleID(), std::uint64_t(source.GetMaxTriangleID()) + GetMaxTriangleID());

    auto copyAttributes = [this](unsigned vNew, const Vertex& s) {
        m_vVertices[vNew].vColor = s.vColor;
        m_vVertices[vNew].vUV = s.vUV;
    };
    std::vector<char> assigned(source.GetMaxVertexID(), 0);
    if (pVertexAssignment)
        for (unsigned v : source.m_vVertices) {
            const unsigned n = pVertexAssignment->GetMapping(v);
            if (n == InvalidID)
                continue;
            if (!IsVertex(n)) {
                const Vertex& s = source.m_vVertices[v];
                const bool bOK = InsertVertexAtID(n, s.vPosition, &s.vNormal);
                lgASSERT(bOK);
                copyAttributes(n, s);
            }
            vertexMap.SetMapping(v, n);
            assigned[v] = 1;
        }
    for (unsigned v : source.m_vVertices) {
        if (assigned[v])
            continue;
        const Vertex& s = source.m_vVertices[v];
        const unsigned vNew = AppendVertex(s.vPosition, &s.vNormal);
        copyAttributes(vNew, s);
        vertexMap.SetMapping(v, vNew);
    }

    IDMap localGroups(false);
    IDMap localExtras(false);
    const std::int32_t shift = std::int32_t(m_nNextGroupID + 1);
    IDMap* groups = pGroupMap ? pGroupMap : &localGroups;
    IDMap* extras = pExtraIDMap ? pExtraIDMap : &localExtras;
    if (!pGroupMap || bSetupMaps)
        groups->SetShift(shift);
    if (!pExtraIDMap || bSetupMaps)
        extras->SetShift(shift);

    PrepareAppendTriangles_Job job(&source, &vertexMap);
    ParallelManager::ExecuteJobs(&job);
    std::vector<IDRecord4>& records = job.Results();
    ParallelSort(records.data(), records.data() + records.size(), bySourceTriangle);

    for (const IDRecord4& r : records) {
        const unsigned tNew = AppendTriangle(r.n[1], r.n[2], r.n[3]);
        if (pTriangleMap)
            pTriangleMap->SetMapping(r.n[0], tNew);
        const Triangle& s = source.m_vTriangles[r.n[0]];
        const unsigned group = groups->GetMapping(s.nGroupID);
        m_vTriangles[tNew].nGroupID = group;
        m_nNextGroupID = std::max(m_nNextGroupID, group + 1);
        m_vTriangles[tNew].nExtraID = s.nExtraID == InvalidID ? InvalidID : extras->GetMapping(s.nExtraID);
    }
    return true;
}

bool VFTriangleMesh::Compact(IDMap& vertexMap, IDMap& triangleMap, bool bDropIsolatedVertices)
{
    const unsigned oldMaxV = GetMaxVertexID();
    const unsigned oldMaxT = GetMaxTriangleID();
    const unsigned oldMaxE = unsigned(m_vEdges.size());
    vertexMap.Initialize(oldMaxV, oldMaxV);
    triangleMap.Initialize(oldMaxT, oldMaxT);
    IDMap edgeMap(false);
    edgeMap.Initialize(oldMaxE, oldMaxE);

    unsigned nV = 0, nT = 0, nE = 0;
    for (unsigned v : m_vVertices)
        if (!bDropIsolatedVertices || GetTriangleCount(v) > 0)
            vertexMap.SetMapping(v, nV++);
    for (unsigned t : m_vTriangles)
        triangleMap.SetMapping(t, nT++);
    for (unsigned e : m_vEdges)
        edgeMap.SetMapping(e, nE++);

    const unsigned tMaxID = nT;
    const unsigned eMaxID = nE;
    const unsigned vMaxID = nV;
    bool bVertexMoved = false, bTriangleMoved = false, bEdgeMoved = false;

    for (unsigned i = 0; i < nV; ++i) {
        const unsigned g = vertexMap.GetInverseMapping(i);
        if (g != i) {
            Vertex& target = m_vVertices[i];
            if (target.pData) {
                target.pData->vTriangles.clear(m_listPool);
                target.pData->vEdges.clear(m_listPool);
                m_vertexDataPool.free(target.pData);
            }
            Vertex& from = m_vVertices[g];
            target = from;
            from.pData = nullptr;
            m_vVertices.rawRefCount(i) = m_vVertices.rawRefCount(g);
            m_vVertices.rawRefCount(g) = 0;
            bVertexMoved = true;
        }
        VertexData* data = m_vVertices[i].pData;
        if (!data)
            continue;
        data->vTriangles.transform([&](unsigned t) {
            const unsigned n = triangleMap.GetMapping(t);
            lgASSERT(n != IMesh::InvalidID);
            lgASSERT(n < tMaxID);
            return n;
        });
        data->vEdges.transform([&](unsigned e) {
            const unsigned n = edgeMap.GetMapping(e);
            lgASSERT(n != IMesh::InvalidID);
            lgASSERT(n < eMaxID);
            return n;
        });
    }

    for (unsigned i = 0; i < nT; ++i) {
        const unsigned g = triangleMap.GetInverseMapping(i);
        Triangle& target = m_vTriangles[i];
        const Triangle from = m_vTriangles[g];
        for (int k = 0; k < 3; ++k) {
            const unsigned vNewID = vertexMap.GetMapping(from.nVertices[k]);
            lgASSERT(vNewID != IMesh::InvalidID);
            lgASSERT(vNewID < vMaxID);
            target.nVertices[k] = vNewID;
        }
        if (g != i) {
            target.nFlags = from.nFlags;
            target.nGroupID = from.nGroupID;
            target.nExtraID = from.nExtraID;
            m_vTriangles.rawRefCount(i) = m_vTriangles.rawRefCount(g);
            m_vTriangles.rawRefCount(g) = 0;
            bTriangleMoved = true;
        }
    }

    for (unsigned i = 0; i < nE; ++i) {
        const unsigned g = edgeMap.GetInverseMapping(i);
        Edge& target = m_vEdges[i];
        if (g != i) {
            target.nTriangles.clear(m_listPool);
            Edge& from = m_vEdges[g];
            target.nVertices[0] = from.nVertices[0];
            target.nVertices[1] = from.nVertices[1];
            target.nTriangles = from.nTriangles; // takes over the overflow chain
            from.nTriangles.reset();
            m_vEdges.rawRefCount(i) = m_vEdges.rawRefCount(g);
            m_vEdges.rawRefCount(g) = 0;
            bEdgeMoved = true;
        }
        target.nTriangles.transform([&](unsigned t) { return triangleMap.GetMapping(t); });
        if (bVertexMoved || g != i) {
            target.nVertices[0] = vertexMap.GetMapping(target.nVertices[0]);
            target.nVertices[1] = vertexMap.GetMapping(target.nVertices[1]);
        }
    }

    std::set<unsigned> nonManifold;
    for (unsigned e : m_nonManifoldEdges)
        nonManifold.insert(edgeMap.GetMapping(e));
    m_nonManifoldEdges.swap(nonManifold);

    bool bChanged = bTriangleMoved || bEdgeMoved;
    if (nE != oldMaxE || nV != oldMaxV || nT != oldMaxT || bVertexMoved) {
        m_vVertices.resize(nV, true);
        if (bTriangleMoved || nT != oldMaxT)
            m_vTriangles.resize(nT, true);
        if (bEdgeMoved || nE != oldMaxE)
            m_vEdges.resize(nE, true);
        bChanged = true;
    } else {
        if (bTriangleMoved)
            m_vTriangles.resize(nT, true);
        if (bEdgeMoved)
            m_vEdges.resize(nE, true);
    }
    RebuildEdgeLinks();
    return bChanged;
}

bool VFTriangleMesh::IsCompact() const
{
    unsigned expected = 0;
    for (unsigned v : m_vVertices) {
        if (v != expected)
            return false;
        ++expected;
    }
    const unsigned nVertices = expected;
    if (GetMaxVertexID() != nVertices)
        return false;
    expected = 0;
    std::vector<bool> marked(nVertices, false);
    unsigned nMarked = 0;
    for (unsigned t : m_vTriangles) {
        if (t != expected)
            return false;
        ++expected;
        for (unsigned v : m_vTriangles[t].nVertices)
            if (v < nVertices && !marked[v]) {
                marked[v] = true;
                ++nMarked;
            }
    }
    return nMarked == nVertices;
}

bool VFTriangleMesh::CheckTriangleVertices() const
{
    std::set<unsigned> missing;
    for (unsigned t : m_vTriangles)
        for (unsigned v : m_vTriangles[t].nVertices)
            if (!IsVertex(v))
                missing.insert(v);
    return missing.empty();
}

} // namespace gsk
