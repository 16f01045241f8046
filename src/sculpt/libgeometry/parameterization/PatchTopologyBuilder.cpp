// Builds a surface's patch layout from its face groups, wholly or inside a
// box, and reports which patch, edge and vertex IDs were kept, added or
// removed.

#include "sculpt/libgeometry/parameterization/PatchTopologyBuilder.h"

#include "sculpt/libgeometry/base/BitSet.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/PatchTopology.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/parameterization/PatchTopologyChangeReport.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace gsk {

namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/parameterization/PatchTopologyBuilder";
constexpr unsigned InvalidID = IMesh::InvalidID;
constexpr float kFloatEpsilon = 1.1920929e-7f;

using IDSet = std::set<std::uint32_t>;

// A mesh vertex where several patch edges meet: three or more groups, or a
// border vertex on an edge between two groups.
bool IsPatchVertex(const VFTriangleMesh& mesh, unsigned vID)
{
    if (mesh.GetVertexGroupBoundaryType(vID) == VFTriangleMesh::GroupBoundary_Corner)
        return true;
    return mesh.IsBoundaryVertex(vID) && mesh.IsGroupBoundaryVertex(vID);
}

// A border edge's missing second triangle counts as the invalid group.
bool IsPatchBoundaryEdge(const unsigned groups[2])
{
    return groups[0] != InvalidID && groups[0] != groups[1];
}

// Kept when the ID was there before (and is taken out of the old IDs),
// added otherwise.
void ReportID(std::uint32_t nID, IDSet* pOld, IDSet& kept, IDSet& added)
{
    if (pOld->erase(nID))
        kept.insert(nID);
    else
        added.insert(nID);
}

template <typename Elements>
IDSet IDsOf(const Elements& elements)
{
    IDSet ids;
    for (const auto& p : elements)
        ids.insert(p->ID);
    return ids;
}

// The triangles whose bounds meet the box.
std::vector<unsigned> TrianglesInBox(const VFTriangleMesh& mesh, const Box3f& box)
{
    std::vector<unsigned> vOut;
    for (unsigned t : mesh.Triangles()) {
        Vector3f p[3];
        mesh.GetTriVertices(t, p);
        bool bMeets = true;
        for (int k = 0; k < 3 && bMeets; ++k) {
            const float lo = std::min({p[0][k], p[1][k], p[2][k]});
            const float hi = std::max({p[0][k], p[1][k], p[2][k]});
            bMeets = hi >= box.Min[k] && lo <= box.Max[k];
        }
        if (bMeets)
            vOut.push_back(t);
    }
    return vOut;
}

// Traces a patch edge from every patch-boundary edge of the list not yet on
// one, skipping non-manifold edges with the given message.
template <typename Edges, typename Groups, typename OnEdge>
void TraceEdges(PatchTopology& topology, const VFTriangleMesh& mesh, const Edges& edges, const char* pSkipMessage,
                Groups groupsOf, OnEdge onEdge)
{
    BitSet traced(mesh.GetMaxEdgeID());
    for (unsigned e : edges) {
        if (!mesh.IsEdge(e) || traced.Test(e))
            continue;
        if (mesh.IsNonManifold(e)) {
            lgDebugPrint("%s", pSkipMessage);
            continue;
        }
        unsigned groups[2];
        groupsOf(e, groups);
        if (!IsPatchBoundaryEdge(groups))
            continue;
        const TEdgePtr pEdge = topology.AddEdge(e);
        if (!pEdge)
            continue;
        for (std::uint32_t eMesh : pEdge->meshEdges)
            if (eMesh < traced.Size())
                traced.Set(eMesh);
        onEdge(pEdge->ID);
    }
}

} // namespace

struct PatchTopologyBuilder::BoxContents {
    std::vector<unsigned> vTriangles;
    std::vector<TVertexPtr> vVertices;
    std::vector<TEdgePtr> vEdges;
    std::vector<TFacePtr> vPatches;
};

PatchTopologyBuilder::PatchTopologyBuilder(const boost::shared_ptr<GSurface>& pSurface,
                                           const boost::shared_ptr<PatchTopology>& pTopology)
    : m_pSurface(pSurface), m_pTopology(pTopology)
{
}

PatchTopologyBuilder::~PatchTopologyBuilder() = default;

void PatchTopologyBuilder::RebuildAll(PatchTopologyChangeReport* pReport)
{
    PatchTopology& topology = *m_pTopology;
    const VFTriangleMesh& mesh = m_pSurface->Mesh();
    IDSet oldPatches, oldEdges, oldVertices;
    if (pReport) {
        oldPatches = IDsOf(topology.Faces());
        oldEdges = IDsOf(topology.Edges());
        oldVertices = IDsOf(topology.Vertices());
    }
    // Also restarts the ID counters, so IDs compare by number.
    topology.Clear();

    std::vector<bool> groupHasPatch(mesh.GetNextGroupID(), false);
    for (unsigned t : mesh.Triangles()) {
        const std::uint32_t g = mesh.GetTriangleGroup(t);
        if (g >= groupHasPatch.size())
            groupHasPatch.resize(g + 1, false);
        if (groupHasPatch[g])
            continue;
        groupHasPatch[g] = true;
        const TFacePtr pPatch = topology.AddFace(t);
        if (pPatch && pReport)
            ReportID(pPatch->ID, &oldPatches, pReport->KeptPatches, pReport->AddedPatches);
    }

    for (unsigned v : mesh.Vertices()) {
        if (!IsPatchVertex(mesh, v))
            continue;
        const TVertexPtr pVertex = topology.AddVertex(v);
        if (pVertex && pReport)
            ReportID(pVertex->ID, &oldVertices, pReport->KeptVertices, pReport->AddedVertices);
    }

    TraceEdges(
        topology, mesh, mesh.Edges(), "[PatchTopologyBuilder::RebuildAll] Skipping non-manifold edge",
        [&](unsigned e, unsigned groups[2]) { mesh.GetEdgeGroups(e, groups); },
        [&](std::uint32_t nID) {
            if (pReport)
                ReportID(nID, &oldEdges, pReport->KeptEdges, pReport->AddedEdges);
        });

    if (pReport) {
        pReport->RemovedPatches = std::move(oldPatches);
        pReport->RemovedEdges = std::move(oldEdges);
        pReport->RemovedVertices = std::move(oldVertices);
    }
}

void PatchTopologyBuilder::UpdateWithinBounds(const Box3f& bounds, PatchTopologyChangeReport* pReport)
{
    PatchTopologyChangeReport scratch;
    PatchTopologyChangeReport& report = pReport ? *pReport : scratch;
    BoxContents box;
    box.vTriangles = TrianglesInBox(m_pSurface->Mesh(), bounds);
    m_pTopology->FindWithinBounds(bounds, box.vVertices, box.vEdges, box.vPatches);
    UpdateWithinBounds_Patches(box, report);
    UpdateWithinBounds_Vertices(box, report);
    UpdateWithinBounds_Edges(box, report);
}

void PatchTopologyBuilder::UpdateWithinBounds_Patches(const BoxContents& box, PatchTopologyChangeReport& report)
{
    PatchTopology& topology = *m_pTopology;
    const VFTriangleMesh& mesh = m_pSurface->Mesh();
    IDSet metGroups;
    std::vector<std::pair<TFacePtr, unsigned>> vUpdate;
    std::vector<unsigned> vCreate;
    for (unsigned t : box.vTriangles) {
        const std::uint32_t g = mesh.GetTriangleGroup(t);
        if (!metGroups.insert(g).second)
            continue;
        if (const TFacePtr pPatch = topology.FindFaceByGroup(g))
            vUpdate.emplace_back(pPatch, t);
        else
            vCreate.push_back(t);
    }
    for (const auto& [pPatch, t] : vUpdate) {
        topology.FillFace(*pPatch, t);
        report.KeptPatches.insert(pPatch->ID);
    }
    for (unsigned t : vCreate)
        if (const TFacePtr pPatch = topology.AddFace(t))
            report.AddedPatches.insert(pPatch->ID);
    for (const TFacePtr& pCollected : box.vPatches) {
        if (report.KeptPatches.count(pCollected->ID))
            continue;
        const TFacePtr pPatch = topology.FindFace(pCollected->ID);
        if (!pPatch)
            continue;
        const bool bSeedGone = !mesh.IsTriangle(pPatch->tSeed) || mesh.GetTriangleGroup(pPatch->tSeed) != pPatch->groupID;
        if (bSeedGone && topology.RemoveFace(pPatch->ID))
            report.RemovedPatches.insert(pPatch->ID);
    }
}

void PatchTopologyBuilder::UpdateWithinBounds_Vertices(const BoxContents& box, PatchTopologyChangeReport& report)
{
    PatchTopology& topology = *m_pTopology;
    const VFTriangleMesh& mesh = m_pSurface->Mesh();
    std::vector<unsigned> vVertices;
    MeshIndexUtil::TrianglesToVertices(mesh, box.vTriangles, vVertices);
    for (const TVertexPtr& pVertex : box.vVertices)
        if (topology.RemoveVertex(pVertex->ID))
            report.RemovedVertices.insert(pVertex->ID);
    for (unsigned v : vVertices) {
        if (!IsPatchVertex(mesh, v))
            continue;
        const TVertexPtr pFound = topology.FindVertexByMeshVertex(v);
        if (pFound) {
            const Vector3f& p = mesh.GetVertexRecord(v).vPosition;
            double d2 = 0;
            for (int k = 0; k < 3; ++k) {
                const double d = double(pFound->position[k]) - double(p[k]);
                d2 += d * d;
            }
            if (float(std::sqrt(d2)) < kFloatEpsilon)
                continue;
        }
        if (pFound != TVertexPtr() && lgAssertReport(lgAssertSourcePath, 249, "pFound == TVertexPtr()"))
            lgRaiseDevelError();
        if (const TVertexPtr pVertex = topology.AddVertex(v))
            report.AddedVertices.insert(pVertex->ID);
    }
}

void PatchTopologyBuilder::UpdateWithinBounds_Edges(const BoxContents& box, PatchTopologyChangeReport& report)
{
    PatchTopology& topology = *m_pTopology;
    const VFTriangleMesh& mesh = m_pSurface->Mesh();
    std::vector<unsigned> vEdges;
    MeshIndexUtil::TrianglesToEdges(mesh, box.vTriangles, vEdges);
    for (const TEdgePtr& pCollected : box.vEdges) {
        if (report.KeptEdges.count(pCollected->ID) || !topology.FindEdge(pCollected->ID))
            continue;
        if (topology.RemoveEdge(pCollected->ID))
            report.RemovedEdges.insert(pCollected->ID);
    }
    TraceEdges(
        topology, mesh, vEdges, "[PatchTopologyBuilder::UpdateWithinBounds_Edges] Skipping non-manifold edge\n",
        [&](unsigned e, unsigned groups[2]) {
            // At most two triangles here: read them directly.
            unsigned ends[2], tris[2];
            mesh.GetEdge(e, ends, tris);
            groups[0] = mesh.IsTriangle(tris[0]) ? mesh.GetTriangleGroup(tris[0]) : InvalidID;
            groups[1] = mesh.IsTriangle(tris[1]) ? mesh.GetTriangleGroup(tris[1]) : InvalidID;
        },
        [&](std::uint32_t nID) { report.AddedEdges.insert(nID); });
}

} // namespace gsk
