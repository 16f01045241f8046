#include "sculpt/libgeometry/mesh/PatchTopology.h"

#include "sculpt/libgeometry/base/BinarySerializer.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshSubMesh.h"

#include <algorithm>
#include <cfloat>
#include <tuple>

namespace gsk {

namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh/PatchTopology";
constexpr const char* kTopologyTag = "PatchTopology 1.0";
constexpr std::uint32_t kNone = 0xFFFFFFFFu;

std::pair<std::uint32_t, std::uint32_t> Ordered(std::uint32_t a, std::uint32_t b)
{
    return {std::min(a, b), std::max(a, b)};
}

Box3f EmptyBox()
{
    Box3f box;
    EmptyBox3(box);
    return box;
}

bool BoxesOverlap(const Box3f& a, const Box3f& b)
{
    for (int i = 0; i < 3; ++i)
        if (a.Max[i] < b.Min[i] || b.Max[i] < a.Min[i])
            return false;
    return true;
}

template <typename T>
boost::shared_ptr<T> FindByID(const std::set<boost::shared_ptr<T>, PatchTopology::ByID>& set, std::uint32_t nID)
{
    auto probe = boost::shared_ptr<T>(new T());
    probe->ID = nID;
    auto it = set.find(probe);
    return it == set.end() ? boost::shared_ptr<T>() : *it;
}

} // namespace

PatchTopology::PatchTopology(const boost::shared_ptr<GSurface>& pSurface) : m_pSurface(pSurface) {}

boost::shared_ptr<GSurface> PatchTopology::Surface() const
{
    return m_pSurface.lock();
}

void PatchTopology::Clear()
{
    m_VertexIndex.clear();
    m_Vertices.clear();
    m_GroupEdges.clear();
    m_Edges.clear();
    m_GroupToFaceMap.clear();
    m_Faces.clear();
    m_nNextFaceID = m_nNextEdgeID = m_nNextVertexID = 0;
}

TFacePtr PatchTopology::AddFace(std::uint32_t tSeed, const std::vector<std::uint32_t>* pTriangles)
{
    const auto pSurface = Surface();
    if (!pSurface)
        return TFacePtr();
    const VFTriangleMesh& mesh = pSurface->Mesh();
    lgASSERT(mesh.IsTriangle(tSeed));
    if (!mesh.IsTriangle(tSeed))
        return TFacePtr();
    const std::uint32_t groupID = mesh.GetTriangleGroup(tSeed);
    lgASSERT(m_GroupToFaceMap.find(groupID) == m_GroupToFaceMap.end());
    TFacePtr pFace(new TFace());
    pFace->groupID = groupID;
    pFace->ID = std::uint32_t(m_nNextFaceID++);
    FillFace(*pFace, tSeed, pTriangles);
    m_Faces.insert(pFace);
    m_GroupToFaceMap[groupID] = pFace;
    return pFace;
}

void PatchTopology::FillFace(TFace& face, std::uint32_t tSeed, const std::vector<std::uint32_t>* pTriangles)
{
    const auto pSurface = Surface();
    face.tSeed = tSeed;
    face.triangles.clear();
    if (!pSurface) {
        face.bounds = EmptyBox();
        return;
    }
    VFTriangleMesh& mesh = pSurface->Mesh();
    if (pTriangles) {
        face.triangles = *pTriangles;
    } else if (mesh.IsTriangle(tSeed)) {
        SameGroupValidityFunction sameGroup(&mesh);
        MeshIndexUtil::FloodFillTriangles(mesh, tSeed, face.triangles, sameGroup);
    }
    std::vector<unsigned> valid;
    for (std::uint32_t t : face.triangles)
        if (mesh.IsTriangle(t))
            valid.push_back(t);
    MeshUtils::GetTrianglesBounds(mesh, valid, face.bounds);
}

void PatchTopology::TraceEdge(TEdge& edge, const VFTriangleMesh& mesh) const
{
    unsigned v[2], t[2];
    mesh.GetEdge(edge.eSeed, v, t);
    edge.seedVertices = Ordered(v[0], v[1]);
    const std::uint32_t g0 = mesh.IsTriangle(t[0]) ? mesh.GetTriangleGroup(t[0]) : kNone;
    const std::uint32_t g1 = mesh.IsTriangle(t[1]) ? mesh.GetTriangleGroup(t[1]) : kNone;
    edge.vGroups = Ordered(g0, g1);
    auto* pEdge = &edge;
    lgASSERT(pEdge->vGroups.first != pEdge->vGroups.second);
    edge.vertexPairs.clear();
    edge.meshEdges.clear();
    edge.closed = false;
    const std::uint32_t a = edge.vGroups.first, b = edge.vGroups.second;

    // Continuations at the seed's ends (start vertex, next vertex, mesh edge).
    std::vector<std::tuple<unsigned, unsigned, unsigned>> vCurveNbrs;
    std::vector<unsigned> ring;
    for (int k = 0; k < 2; ++k) {
        if (!IsVertex(v[k])) {
            mesh.GetVtxOneRing(v[k], ring, false);
            for (unsigned n : ring) {
                const unsigned e = mesh.FindEdge(v[k], n);
                if (e != edge.eSeed && IsGroupBoundaryEdge(mesh, e, a, b))
                    vCurveNbrs.emplace_back(v[k], n, e);
            }
        }
        if (k == 0)
            lgASSERT(vCurveNbrs.size() <= 1);
        else
            lgASSERT(vCurveNbrs.size() <= 2);
    }
    edge.vertexPairs.push_back(edge.seedVertices);
    edge.meshEdges.insert(edge.eSeed);

    for (const auto& [s, n, e] : vCurveNbrs) {
        if (edge.closed)
            break;
        edge.vertexPairs.push_back(Ordered(s, n));
        edge.meshEdges.insert(e);
        unsigned c = n, p = e;
        // The walk is bounded by the mesh's edge count: a curve never holds
        // an edge twice.
        for (unsigned nSteps = 0; nSteps <= mesh.GetEdgeCount(); ++nSteps) {
            mesh.GetVtxOneRing(c, ring, false);
            bool bStepped = false;
            for (unsigned q : ring) {
                const unsigned f = mesh.FindEdge(c, q);
                if (f == p || !IsGroupBoundaryEdge(mesh, f, a, b))
                    continue;
                if (Ordered(c, q) == edge.vertexPairs.front()) {
                    edge.closed = true;
                    break;
                }
                if (edge.meshEdges.count(f))
                    break; // already on the curve: never loop
                edge.vertexPairs.push_back(Ordered(c, q));
                edge.meshEdges.insert(f);
                c = q;
                p = f;
                bStepped = true;
                break;
            }
            if (edge.closed || !bStepped || IsVertex(c))
                break;
        }
        std::reverse(edge.vertexPairs.begin(), edge.vertexPairs.end());
    }

    edge.bounds = EmptyBox();
    for (const auto& pr : edge.vertexPairs) {
        BoxContain(edge.bounds, mesh.GetVertexRecord(pr.first).vPosition);
        BoxContain(edge.bounds, mesh.GetVertexRecord(pr.second).vPosition);
    }
}

TEdgePtr PatchTopology::AddEdge(std::uint32_t eSeed)
{
    const auto pSurface = Surface();
    if (!pSurface)
        return TEdgePtr();
    const VFTriangleMesh& mesh = pSurface->Mesh();
    lgASSERT(mesh.IsEdge(eSeed));
    if (!mesh.IsEdge(eSeed))
        return TEdgePtr();
    TEdgePtr pEdge(new TEdge());
    pEdge->ID = std::uint32_t(m_nNextEdgeID++);
    pEdge->eSeed = eSeed;
    TraceEdge(*pEdge, mesh);
    m_Edges.insert(pEdge);
    m_GroupEdges[pEdge->vGroups.first].insert(pEdge->ID);
    m_GroupEdges[pEdge->vGroups.second].insert(pEdge->ID);
    return pEdge;
}

TVertexPtr PatchTopology::AddVertex(std::uint32_t vID)
{
    const auto pSurface = Surface();
    if (!pSurface)
        return TVertexPtr();
    lgASSERT(m_pSurface.lock()->Mesh().IsVertex(vID));
    lgASSERT(! IsVertex(vID));
    TVertexPtr pVertex(new TVertex());
    pVertex->ID = std::uint32_t(m_nNextVertexID++);
    pVertex->vID = vID;
    if (pSurface->Mesh().IsVertex(vID))
        pVertex->position = pSurface->Mesh().GetVertexRecord(vID).vPosition;
    m_Vertices.insert(pVertex);
    m_VertexIndex[vID] = pVertex;
    return pVertex;
}

bool PatchTopology::RemoveFace(std::uint32_t nID)
{
    const TFacePtr pFace = FindFace(nID);
    if (!pFace)
        return false;
    auto it = m_GroupToFaceMap.find(pFace->groupID);
    if (it != m_GroupToFaceMap.end() && it->second == pFace)
        m_GroupToFaceMap.erase(it);
    m_Faces.erase(pFace);
    return true;
}

bool PatchTopology::RemoveEdge(std::uint32_t nID)
{
    const TEdgePtr pEdge = FindEdge(nID);
    if (!pEdge)
        return false;
    for (std::uint32_t g : {pEdge->vGroups.first, pEdge->vGroups.second}) {
        auto it = m_GroupEdges.find(g);
        if (it == m_GroupEdges.end())
            continue;
        it->second.erase(nID);
        if (it->second.empty())
            m_GroupEdges.erase(it);
    }
    m_Edges.erase(pEdge);
    return true;
}

bool PatchTopology::RemoveVertex(std::uint32_t nID)
{
    const TVertexPtr pVertex = FindVertex(nID);
    if (!pVertex)
        return false;
    auto it = m_VertexIndex.find(pVertex->vID);
    if (it != m_VertexIndex.end() && it->second == pVertex)
        m_VertexIndex.erase(it);
    m_Vertices.erase(pVertex);
    return true;
}

TFacePtr PatchTopology::FindFace(std::uint32_t nID) const { return FindByID(m_Faces, nID); }
TEdgePtr PatchTopology::FindEdge(std::uint32_t nID) const { return FindByID(m_Edges, nID); }
TVertexPtr PatchTopology::FindVertex(std::uint32_t nID) const { return FindByID(m_Vertices, nID); }

TFacePtr PatchTopology::FindFaceByGroup(std::uint32_t nGroupID) const
{
    auto it = m_GroupToFaceMap.find(nGroupID);
    return it == m_GroupToFaceMap.end() ? TFacePtr() : it->second;
}

TVertexPtr PatchTopology::FindVertexByMeshVertex(std::uint32_t vID) const
{
    auto it = m_VertexIndex.find(vID);
    return it == m_VertexIndex.end() ? TVertexPtr() : it->second;
}

TEdgePtr PatchTopology::FindEdgeByGroups(std::uint32_t nGroupA, std::uint32_t nGroupB, std::uint32_t eMesh) const
{
    if (nGroupA == kNone || nGroupB == kNone || eMesh == kNone)
        return TEdgePtr();
    auto it = m_GroupEdges.find(nGroupA);
    if (it == m_GroupEdges.end())
        return TEdgePtr();
    const auto groups = Ordered(nGroupA, nGroupB);
    for (std::uint32_t nID : it->second) {
        const TEdgePtr pEdge = FindEdge(nID);
        if (pEdge && pEdge->vGroups == groups && pEdge->meshEdges.count(eMesh))
            return pEdge;
    }
    return TEdgePtr();
}

TEdgePtr PatchTopology::FindEdgeOfMeshEdge(std::uint32_t eMesh) const
{
    const auto pSurface = Surface();
    if (!pSurface || !pSurface->Mesh().IsEdge(eMesh))
        return TEdgePtr();
    const GroupPair groups = GetEdgeGroups(pSurface->Mesh(), eMesh);
    return FindEdgeByGroups(groups.first, groups.second, eMesh);
}

bool PatchTopology::FindEdgesBetweenGroups(std::uint32_t nGroupA, std::uint32_t nGroupB,
                                           std::vector<TEdgePtr>& vOut) const
{
    auto it = m_GroupEdges.find(nGroupA);
    if (it != m_GroupEdges.end()) {
        const auto groups = Ordered(nGroupA, nGroupB);
        for (std::uint32_t nID : it->second) {
            const TEdgePtr pEdge = FindEdge(nID);
            if (pEdge && pEdge->vGroups == groups)
                vOut.push_back(pEdge);
        }
    }
    return !vOut.empty();
}

bool PatchTopology::FindWithinBounds(const Box3f& box, std::vector<TVertexPtr>& vVertices,
                                     std::vector<TEdgePtr>& vEdges, std::vector<TFacePtr>& vFaces) const
{
    for (const auto& p : m_Vertices)
        if (BoxContainsPoint(box, p->position[0], p->position[1], p->position[2]))
            vVertices.push_back(p);
    for (const auto& p : m_Edges)
        if (BoxesOverlap(box, p->bounds))
            vEdges.push_back(p);
    for (const auto& p : m_Faces)
        if (BoxesOverlap(box, p->bounds))
            vFaces.push_back(p);
    return !vVertices.empty() || !vEdges.empty() || !vFaces.empty();
}

void PatchTopology::EdgePoints(const EdgePairs& pairs, const VFTriangleMesh& mesh, std::vector<Vector3f>& vOut)
{
    auto position = [&](std::uint32_t v) { return mesh.GetVertexRecord(v).vPosition; };
    auto shared = [](const std::pair<std::uint32_t, std::uint32_t>& x, const std::pair<std::uint32_t, std::uint32_t>& y) {
        if (x.first == y.first || x.first == y.second)
            return x.first;
        if (x.second == y.first || x.second == y.second)
            return x.second;
        return kNone;
    };
    if (pairs.empty())
        return;
    if (pairs.size() == 1) {
        vOut.push_back(position(pairs[0].first));
        vOut.push_back(position(pairs[0].second));
        return;
    }
    for (std::size_t i = 0; i + 1 < pairs.size(); ++i) {
        const std::uint32_t s = shared(pairs[i], pairs[i + 1]);
        // Pairs that share no vertex are taken as they stand.
        vOut.push_back(position(s == pairs[i].first ? pairs[i].second : pairs[i].first));
    }
    const auto& last = pairs.back();
    const std::uint32_t s = shared(pairs[pairs.size() - 2], last);
    const std::uint32_t first = s == kNone ? last.first : s;
    vOut.push_back(position(first));
    vOut.push_back(position(first == last.first ? last.second : last.first));
}

PatchTopology::GroupPair PatchTopology::GetEdgeGroups(const VFTriangleMesh& mesh, std::uint32_t eMesh)
{
    const std::uint32_t edgeID = eMesh;
    lgASSERT(!mesh.IsNonManifold(edgeID));
    unsigned v[2], t[2];
    mesh.GetEdge(eMesh, v, t);
    if (!mesh.IsTriangle(t[0]) || !mesh.IsTriangle(t[1]))
        return {kNone, kNone};
    return Ordered(mesh.GetTriangleGroup(t[0]), mesh.GetTriangleGroup(t[1]));
}

bool PatchTopology::IsGroupBoundaryEdge(const VFTriangleMesh& mesh, std::uint32_t eMesh, std::uint32_t nFirst,
                                        std::uint32_t nSecond)
{
    if (!mesh.IsEdge(eMesh))
        return false;
    unsigned v[2], t[2];
    mesh.GetEdge(eMesh, v, t);
    if (!mesh.IsTriangle(t[0]) || !mesh.IsTriangle(t[1]))
        return false;
    return Ordered(mesh.GetTriangleGroup(t[0]), mesh.GetTriangleGroup(t[1])) == Ordered(nFirst, nSecond);
}

void PatchTopology::Store(BinarySerializer& s) const
{
    lgASSERT(false);
    s.WriteString(kTopologyTag);
    s.WriteUInt(std::uint32_t(m_Faces.size()));
}

bool PatchTopology::Restore(BinarySerializer& s)
{
    lgASSERT(false);
    std::string sTag;
    std::uint32_t nFaces = 0;
    if (!s.ReadString(sTag) || sTag != kTopologyTag)
        return false;
    return s.ReadUInt(nFaces);
}

} // namespace gsk
