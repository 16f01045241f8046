#include "sculpt/libgeometry/mesh/MeshChangeTracker.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/MeshBoundary.h"
#include "sculpt/libgeometry/mesh/MeshChange.h"
#include "sculpt/libgeometry/mesh/MeshDebugChecks.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh/VertexChange.h"
#include "sculpt/libgeometry/mesh_processing/MeshSubMesh.h"

namespace gsk {

namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh/MeshChangeTracker";
constexpr unsigned kInvalid = IMesh::InvalidID;

// Replays a change on a copy of one mesh and compares the result with the
// other by triangles.
bool ReplayMatches(const MeshChange& change, const VFTriangleMesh& start, const VFTriangleMesh& expected,
                   bool bForward, bool bBreak)
{
    VFTriangleMesh* pScratch = new VFTriangleMesh(start);
    GSurface surface(pScratch, nullptr, true);
    change.Apply(surface, bForward, false, false, nullptr);
    return CompareTriangles(surface.Mesh(), expected, bBreak);
}
} // namespace

MeshChangeTracker::MeshChangeTracker() = default;
MeshChangeTracker::~MeshChangeTracker() = default;

void MeshChangeTracker::Initialize(VFTriangleMesh* pMesh)
{
    m_pMesh = pMesh;
    BeginChange(false);
}

void MeshChangeTracker::AddUVLayer(UVLayerMesh* pLayer)
{
    m_vUVLayers.push_back(pLayer);
}

void MeshChangeTracker::SetVerifyMode(bool bVerify)
{
    m_bVerify = bVerify;
}

void MeshChangeTracker::BeginChange(bool bCopyMesh)
{
    m_SavedTriangles.clear();
    m_nBeginTriangleBound = m_pMesh->GetMaxTriangleID();
    m_SavedTriangleBits.Resize(0);
    m_SavedTriangleBits.Resize(m_nBeginTriangleBound);
    m_UntouchedTriangleBits.Resize(0);
    m_UntouchedTriangleBits.Resize(m_nBeginTriangleBound);
    // A free ID counts as saved, so that a triangle which reuses it during
    // the change is new and never saved.
    for (unsigned t = 0; t < m_nBeginTriangleBound; ++t) {
        if (m_pMesh->IsTriangle(t))
            m_UntouchedTriangleBits.Set(t);
        else
            m_SavedTriangleBits.Set(t);
    }
    m_vVertices.clear();
    m_nBeginVertexBound = m_pMesh->GetMaxVertexID();
    m_SavedVertexBits.Resize(0);
    m_SavedVertexBits.Resize(m_nBeginVertexBound);
    m_SavedUVTriangles.clear();
    m_SavedUVVertices.clear();
    if (bCopyMesh || m_bVerify)
        m_copyMesh.Copy(*m_pMesh, false);
}

void MeshChangeTracker::SaveTriangle(std::uint32_t tID)
{
    if (tID >= m_nBeginTriangleBound || m_SavedTriangleBits.Test(tID))
        return;
    m_SavedTriangleBits.Set(tID);
    m_UntouchedTriangleBits.Clear(tID);
    const VFTriangleMesh::Triangle& t = m_pMesh->GetTriangleRecord(tID);
    const SavedTriangle info{{t.nVertices[0], t.nVertices[1], t.nVertices[2]}, t.nGroupID, t.nExtraID};
    m_SavedTriangles[tID] = info;
    for (unsigned v : info.nVertices)
        SaveVertex(v);
    for (UVLayerMesh* pLayer : m_vUVLayers) {
        if (!pLayer || !pLayer->IsTriangle(tID))
            continue;
        const unsigned* uv = pLayer->GetTriangle(tID);
        const std::uint32_t nGroup = pLayer->GetTriangleGroup(tID);
        m_SavedUVTriangles[tID] = SavedUVTriangle{{uv[0], uv[1], uv[2]}, nGroup};
        for (int k = 0; k < 3; ++k)
            m_SavedUVVertices[uv[k]] = SavedUVVertex{pLayer->GetVertexRecord(uv[k]).vPosition, nGroup};
    }
    if (m_bVerify) {
        const unsigned* nTri = m_pMesh->GetTriangle(tID);
        const struct {
            const std::uint32_t* nTri;
        } saved{info.nVertices};
        for (int k = 0; k < 3; ++k) {
            lgASSERT_FATAL(nTri[k] == saved.nTri[k]);
            lgASSERT_FATAL(m_vVertices.find(nTri[k]) != m_vVertices.end());
        }
    }
}

void MeshChangeTracker::SaveTriangles(const std::vector<std::uint32_t>& vTriangles)
{
    for (std::uint32_t t : vTriangles)
        SaveTriangle(t);
}

void MeshChangeTracker::SaveAllTriangles()
{
    for (unsigned t : m_pMesh->Triangles())
        SaveTriangle(t);
}

void MeshChangeTracker::SaveVertexOneRing(std::uint32_t vID)
{
    if (!m_pMesh->IsVertex(vID))
        return;
    std::vector<unsigned> vTriangles;
    m_pMesh->GetVtxTriangles(vID, vTriangles);
    for (unsigned t : vTriangles)
        SaveTriangle(t);
}

void MeshChangeTracker::SaveOneRings(const std::vector<std::uint32_t>& vVertices)
{
    for (std::uint32_t v : vVertices)
        SaveVertexOneRing(v);
}

void MeshChangeTracker::SaveVertex(std::uint32_t vID)
{
    if (vID >= m_nBeginVertexBound || m_SavedVertexBits.Test(vID))
        return;
    m_SavedVertexBits.Set(vID);
    const VFTriangleMesh::Vertex& v = m_pMesh->GetVertexRecord(vID);
    m_vVertices[vID] = SavedVertex{v.vPosition, v.vNormal, v.vColor, kInvalid};
}

void MeshChangeTracker::SaveVertices(const std::vector<std::uint32_t>& vVertices)
{
    for (std::uint32_t v : vVertices)
        SaveVertex(v);
}

void MeshChangeTracker::SaveUVVertex(const UVLayerMesh& layer, std::uint32_t uvID)
{
    m_SavedUVVertices[uvID] = SavedUVVertex{layer.GetVertexRecord(uvID).vPosition, 0};
}

bool MeshChangeTracker::EndChange(MeshChange& change, bool bTest)
{
    VFTriangleMesh* pRemoved = nullptr;
    std::vector<std::uint32_t>* pRemovedTriangles = nullptr;
    std::vector<std::uint32_t>* pRemovedVertices = nullptr;
    change.GetRemovedSubMesh(&pRemoved, &pRemovedTriangles, &pRemovedVertices);

    // The removed part: every saved vertex and triangle, as it was.
    IDMap removedMap(m_pMesh->GetMaxVertexID(), m_vVertices.size(), true);
    for (auto& [vID, saved] : m_vVertices) {
        const unsigned vNew = pRemoved->AppendVertex(saved.vPosition, &saved.vNormal);
        pRemoved->SetVertexColor(vNew, saved.cColor);
        pRemovedVertices->push_back(vID);
        removedMap.SetMapping(vID, vNew);
        saved.nNewID = vNew;
    }
    for (const auto& [tID, saved] : m_SavedTriangles) {
        const unsigned t = pRemoved->AppendTriangle(m_vVertices.at(saved.nVertices[0]).nNewID,
                                                    m_vVertices.at(saved.nVertices[1]).nNewID,
                                                    m_vVertices.at(saved.nVertices[2]).nNewID);
        pRemoved->SetTriangleGroup(t, saved.nGroupID);
        pRemoved->SetTriangleExtraID(t, saved.nExtraID);
        pRemovedTriangles->push_back(tID);
    }

    if (m_bVerify)
        CheckUntouchedTriangles();

    // The inserted part: every current triangle that is not an untouched
    // old one.
    std::vector<unsigned> vInserted;
    for (unsigned t : m_pMesh->Triangles())
        if (t >= m_UntouchedTriangleBits.Size() || !m_UntouchedTriangleBits.Test(t))
            vInserted.push_back(t);
    IDMap vertexMap, triangleMap;
    MeshUtils::GetSubMesh(*m_pMesh, m_InsertMesh, vInserted, &vertexMap, &triangleMap, false);
    // The copy does not carry the triangles' flag words; replay must.
    for (unsigned t : vInserted)
        m_InsertMesh.SetTriangleFlags(triangleMap.GetMapping(t), m_pMesh->GetTriangleFlags(t));
    IDMap reverseVertices(m_InsertMesh.GetMaxVertexID(), m_pMesh->GetMaxVertexID(), false);
    for (unsigned v : m_InsertMesh.Vertices())
        reverseVertices.SetMapping(v, vertexMap.GetInverseMapping(v));
    IDMap reverseTriangles(m_InsertMesh.GetMaxTriangleID(), m_pMesh->GetMaxTriangleID(), false);
    for (unsigned t : m_InsertMesh.Triangles())
        reverseTriangles.SetMapping(t, triangleMap.GetInverseMapping(t));

    if (m_bVerify)
        PrintInsertBoundary(*pRemoved, reverseVertices);

    change.CompactRemovedPart();
    change.InitializeFromMesh(m_InsertMesh, reverseVertices, reverseTriangles);
    for (UVLayerMesh* pLayer : m_vUVLayers)
        if (pLayer)
            RecordRemovedUV(change, *pLayer);

    if (m_bVerify || bTest) {
        const bool bOk = TestChange(change, true);
        if (bTest)
            return bOk;
    }
    return true;
}

void MeshChangeTracker::RecordRemovedUV(MeshChange& change, const UVLayerMesh& layer)
{
    UVLayerMesh sub;
    IDMap vertexMap(layer.GetMaxVertexID(), m_SavedUVVertices.size(), true);
    for (auto& [uvID, saved] : m_SavedUVVertices) {
        const unsigned vNew = sub.AppendVertex(saved.vPosition);
        vertexMap.SetMapping(uvID, vNew);
        saved.nWord = vNew;
    }
    IDMap triangleMap(layer.GetMaxTriangleID(), m_SavedUVTriangles.size(), true);
    for (const auto& [tID, saved] : m_SavedUVTriangles) {
        const unsigned t = sub.AppendTriangle(vertexMap.GetMapping(saved.nVertices[0]),
                                              vertexMap.GetMapping(saved.nVertices[1]),
                                              vertexMap.GetMapping(saved.nVertices[2]));
        if (t == kInvalid)
            continue;
        sub.SetTriangleGroup(t, saved.nGroupID);
        triangleMap.SetMapping(tID, t);
    }
    change.SetRemovedUVFromSubMesh(layer, sub, vertexMap, triangleMap);
}

void MeshChangeTracker::CheckUntouchedTriangles() const
{
    for (unsigned tID = 0; tID < m_UntouchedTriangleBits.Size(); ++tID) {
        if (!m_UntouchedTriangleBits.Test(tID))
            continue;
        lgASSERT_FATAL(m_pMesh->IsTriangle(tID));
        lgASSERT_FATAL(m_copyMesh.IsTriangle(tID));
        const unsigned* nNewTri = m_pMesh->GetTriangle(tID);
        const unsigned* nOldTri = m_copyMesh.GetTriangle(tID);
        for (int j = 0; j < 3; ++j) {
            lgASSERT_FATAL(nNewTri[j] == nOldTri[j]);
            Vector3f vOld, vNew;
            m_copyMesh.GetVertex(nOldTri[j], vOld);
            m_pMesh->GetVertex(nNewTri[j], vNew);
            lgASSERT_FATAL((vOld - vNew).SquaredLength() < 0.000001f);
        }
    }
}

// Developer aid: the boundary loops of the insert mesh, marking pairs of
// saved vertices whose edge is a boundary of the removed part but not of the
// mesh. The marks only change what is printed.
void MeshChangeTracker::PrintInsertBoundary(const VFTriangleMesh& removed, const IDMap& insertToMesh) const
{
    MeshBoundary boundary(&m_InsertMesh, false);
    const std::vector<std::vector<std::uint32_t>>& loops = boundary.GetLoops();
    lgDebugPrint("Found %d loops on insert mesh", int(loops.size()));
    for (const std::vector<std::uint32_t>& loop : loops) {
        std::vector<int> marks(loop.size(), 0);
        for (std::size_t i = 0; i < loop.size(); ++i) {
            const unsigned vMesh = insertToMesh.GetMapping(loop[i]);
            const int nOut = vMesh == kInvalid ? -1 : (m_pMesh->IsBoundaryVertex(vMesh) ? 1 : 0);
            lgDebugPrint("Vertex %d - flag %d  IsOutBoundary %d\n", int(loop[i]), marks[i], nOut);
            const std::size_t next = (i + 1) % loop.size();
            if (marks[i] && marks[next])
                continue;
            const unsigned a = insertToMesh.GetMapping(loop[i]), b = insertToMesh.GetMapping(loop[next]);
            auto savedA = m_vVertices.find(a), savedB = m_vVertices.find(b);
            if (savedA == m_vVertices.end() || savedB == m_vVertices.end())
                continue;
            const unsigned eRemoved = removed.FindEdge(savedA->second.nNewID, savedB->second.nNewID);
            const unsigned eMesh = m_pMesh->FindEdge(a, b);
            if (eRemoved != kInvalid && removed.IsBoundaryEdge(eRemoved) &&
                !(eMesh != kInvalid && m_pMesh->IsBoundaryEdge(eMesh)))
                marks[i] = marks[next] = 1;
        }
    }
}

bool MeshChangeTracker::BuildVertexChange(VertexChange& change, bool bTest)
{
    if (bTest)
        lgASSERT(! bTest);
    for (const auto& [vID, saved] : m_vVertices) {
        const VFTriangleMesh::Vertex& now = m_pMesh->GetVertexRecord(vID);
        change.RecordVertex(*m_pMesh, vID, saved.vPosition, saved.vNormal, saved.cColor, now.vPosition, now.vNormal,
                            now.vColor);
    }
    return true;
}

bool MeshChangeTracker::TestChange(MeshChange& change, bool bBreak)
{
    if (m_copyMesh.GetTriangleCount() == 0) {
        lgASSERT(m_copyMesh.GetTriangleCount() != 0);
        return false;
    }
    if (!ReplayMatches(change, m_copyMesh, *m_pMesh, true, bBreak)) {
        lgDebugPrint("[MeshChangeTracker::TestChange] FAILED on forward\n");
        return false;
    }
    if (!ReplayMatches(change, *m_pMesh, m_copyMesh, false, bBreak)) {
        lgDebugPrint("[MeshChangeTracker::TestChange] FAILED on back\n");
        return false;
    }
    lgDebugPrint("[MeshChangeTracker::TestChange] OK\n");
    return true;
}

} // namespace gsk
