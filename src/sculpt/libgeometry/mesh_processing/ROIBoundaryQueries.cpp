// Face groups along region loops, sub-mesh cut vertices and boundary maps,
// the band around a region, paths along non-manifold edges, and the
// separation of an edit region along its loops.

#include "sculpt/libgeometry/mesh_processing/ROIBoundaryQueries.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/GraphSources.h"
#include "sculpt/libgeometry/mesh_processing/MeshMeasurements.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

#include <algorithm>

using gsk::IMesh;
using gsk::VFTriangleMesh;

namespace MeshUtils {

namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/MeshUtils";

GroupPair GroupOf(const VFTriangleMesh& mesh, unsigned t)
{
    return {mesh.GetTriangleGroup(t), mesh.GetTriangleExtraID(t)};
}

bool Contains(const unsigned* v, unsigned id) { return v[0] == id || v[1] == id || v[2] == id; }

} // namespace

void GetBoundaryLoopGroupIDs(const std::vector<std::vector<unsigned>>& vLoops, const VFTriangleMesh& mesh,
                             const std::set<unsigned>& roi, std::vector<std::vector<GroupPair>>& vGroupIDs,
                             bool bInside)
{
    const VFTriangleMesh& ROIEditMesh = mesh;
    std::vector<unsigned> vTris;
    for (const std::vector<unsigned>& boundaryLoop : vLoops) {
        std::vector<GroupPair> currentGroupIDs;
        const std::size_t n = boundaryLoop.size();
        for (std::size_t k = 0; k < n; ++k) {
            const unsigned a = boundaryLoop[k], b = boundaryLoop[(k + 1) % n];
            const unsigned eID = a == b ? IMesh::InvalidID : ROIEditMesh.FindEdge(a, b);
            lgASSERT(ROIEditMesh.IsEdge(eID));
            if (!ROIEditMesh.IsEdge(eID))
                continue;
            vTris.clear();
            ROIEditMesh.GetEdgeTriangles(eID, vTris);
            for (unsigned t : vTris)
                if ((roi.count(t) != 0) == bInside) {
                    currentGroupIDs.push_back(GroupOf(mesh, t));
                    break;
                }
        }
        lgASSERT(currentGroupIDs.size() == boundaryLoop.size());
        vGroupIDs.push_back(std::move(currentGroupIDs));
    }
}

void FindSubMeshCutVertices(const VFTriangleMesh& mesh, const VFTriangleMesh& subMesh, const gsk::IDMap& triangleMap,
                            const gsk::IDMap& vertexMap, std::set<unsigned>& vertices)
{
    std::set<unsigned> found;
    for (unsigned s : subMesh.Triangles()) {
        const unsigned t = triangleMap.GetInverseMapping(s);
        if (t == IMesh::InvalidID || !mesh.IsTriangle(t))
            continue;
        unsigned nbrs[3];
        mesh.GetTriNbrTris(t, nbrs);
        unsigned u = IMesh::InvalidID;
        for (unsigned n : nbrs)
            if (n != IMesh::InvalidID && triangleMap.GetMapping(n) == IMesh::InvalidID) {
                u = n;
                break;
            }
        if (u == IMesh::InvalidID)
            continue;
        const unsigned* vt = mesh.GetTriangle(t);
        const unsigned* vu = mesh.GetTriangle(u);
        int nFound = 0;
        for (int k = 0; k < 3; ++k)
            if (Contains(vu, vt[k])) {
                found.insert(vt[k]);
                ++nFound;
            }
        lgASSERT(nFound == 2);
    }
    vertexMap.MapIDSet(found, true);
    vertices.insert(found.begin(), found.end());
}

void GetBoundaryVertexMap(const VFTriangleMesh& mesh, const VFTriangleMesh& subMesh, const gsk::IDMap& vertexMap,
                          gsk::IDMap& boundaryMap)
{
    boundaryMap.Initialize(subMesh.GetMaxVertexID(), mesh.GetMaxVertexID());
    for (unsigned v : subMesh.Vertices())
        if (subMesh.IsBoundaryVertex(v))
            boundaryMap.SetMapping(v, vertexMap.GetInverseMapping(v));
}

void GetROIFrontRing(const VFTriangleMesh& mesh, const std::set<unsigned>& roi, std::vector<unsigned>& vFrontTriangles,
                     int nRings, std::vector<unsigned>* pROISideVertices, std::vector<unsigned>* pOuterSideVertices)
{
    std::set<unsigned> front;
    for (unsigned t : roi) {
        if (!mesh.IsTriangle(t))
            continue;
        unsigned nbrs[3];
        mesh.GetTriNbrTris(t, nbrs);
        for (unsigned n : nbrs)
            if (n != IMesh::InvalidID && !roi.count(n))
                front.insert(n);
    }
    InSetValidityFunction outsideROI(&roi);
    for (int i = 0; i < nRings; ++i)
        gsk::MeshIndexUtil::GrowByOneRing(mesh, front, &outsideROI, nullptr);
    const std::size_t nFirst = vFrontTriangles.size();
    vFrontTriangles.insert(vFrontTriangles.end(), front.begin(), front.end());
    if (!pROISideVertices && !pOuterSideVertices)
        return;
    std::vector<unsigned> vBand(vFrontTriangles.begin() + std::ptrdiff_t(nFirst), vFrontTriangles.end());
    std::vector<unsigned> vVertices;
    gsk::MeshIndexUtil::TrianglesToVertices(mesh, vBand, vVertices);
    std::vector<unsigned> vTris;
    for (unsigned v : vVertices) {
        mesh.GetVtxTriangles(v, vTris, false);
        bool bIsBoundary = false, bIsFront = false;
        for (unsigned t : vTris) {
            if (roi.count(t))
                bIsBoundary = true;
            else if (!front.count(t))
                bIsFront = true;
        }
        if (bIsBoundary) {
            lgASSERT(! (bIsBoundary && bIsFront));
            if (pROISideVertices)
                pROISideVertices->push_back(v);
        } else if (bIsFront && pOuterSideVertices) {
            pOuterSideVertices->push_back(v);
        }
    }
}

void FindNonManifoldEdgePaths(const VFTriangleMesh& mesh, const std::set<unsigned>& triangleSet,
                              std::vector<std::vector<unsigned>>& vPaths, std::vector<std::vector<GroupPair>>& vGroupIDs,
                              std::vector<bool>& vClosed)
{
    std::set<unsigned> edges;
    std::vector<unsigned> vTris;
    for (unsigned t : triangleSet) {
        if (!mesh.IsTriangle(t))
            continue;
        const unsigned* v = mesh.GetTriangle(t);
        for (int k = 0; k < 3; ++k) {
            const unsigned e = mesh.FindEdge(v[k], v[(k + 1) % 3]);
            if (!mesh.IsEdge(e))
                continue;
            vTris.clear();
            mesh.GetEdgeTriangles(e, vTris);
            if (vTris.size() > 2)
                edges.insert(e);
        }
    }
    while (!edges.empty()) {
        // An open path starts at an edge with a single neighbour in the set.
        auto start = std::find_if(edges.begin(), edges.end(),
                                  [&](unsigned e) { return CountEdgeOneRingInSet(e, edges, mesh) == 1; });
        const bool bClosed = start == edges.end();
        if (bClosed)
            start = edges.begin();
        std::vector<unsigned> vPathEdges{*start};
        edges.erase(start);
        for (;;) {
            std::set<unsigned> ring;
            GetEdgeOneRing(vPathEdges.back(), ring, mesh);
            auto next = std::find_if(ring.begin(), ring.end(), [&](unsigned e) { return edges.count(e) != 0; });
            if (edges.empty() || next == ring.end())
                break;
            vPathEdges.push_back(*next);
            edges.erase(*next);
        }
        if (vPathEdges.size() == 1)
            continue;

        unsigned v0[2], v1[2];
        mesh.GetEdge(vPathEdges[0], v0);
        mesh.GetEdge(vPathEdges[1], v1);
        const unsigned vStart = (v0[0] == v1[0] || v0[0] == v1[1]) ? v0[1] : v0[0];
        std::vector<GroupPair> vGroups;
        std::vector<unsigned> vPath{vStart};
        for (unsigned e : vPathEdges) {
            vTris.clear();
            mesh.GetEdgeTriangles(e, vTris);
            GroupPair group{0, 0};
            for (unsigned t : vTris)
                if (!triangleSet.count(t)) {
                    group = GroupOf(mesh, t);
                    break;
                }
            vGroups.push_back(group);
            unsigned ends[2];
            mesh.GetEdge(e, ends);
            vPath.push_back(ends[0] == vPath.back() ? ends[1] : ends[0]);
        }
        if (bClosed)
            vPath.pop_back();
        vGroupIDs.push_back(std::move(vGroups));
        vPaths.push_back(std::move(vPath));
        vClosed.push_back(bClosed);
    }
}

} // namespace MeshUtils

namespace gsk {

namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/MeshUtils";
} // namespace

bool ROIEditRegion::SeparateLoops(std::vector<std::vector<unsigned>>& vLoops, IDMap& vertexMap)
{
    const bool bAllFlagsSet =
        !m_pLoopFlags || std::all_of(m_pLoopFlags->begin(), m_pLoopFlags->end(), [](bool b) { return b; });
    if (!m_pEditMesh || !m_pROI || (bAllFlagsSet && m_vInnerLoops.empty()))
        return false;
    VFTriangleMesh& mesh = *m_pEditMesh;
    std::set<unsigned> region;
    for (unsigned t : mesh.Triangles())
        if (m_pROI->count(t) && mesh.GetTriangleExtraID(t) == IMesh::InvalidID)
            region.insert(t);
    if (region.empty())
        return false;

    std::vector<unsigned> vOriginalVertices;
    for (const std::vector<unsigned>& vLoop : m_vInnerLoops)
        vOriginalVertices.insert(vOriginalVertices.end(), vLoop.begin(), vLoop.end());
    if (m_pOuterLoops)
        for (const std::vector<unsigned>& vLoop : *m_pOuterLoops)
            vOriginalVertices.insert(vOriginalVertices.end(), vLoop.begin(), vLoop.end());
    std::sort(vOriginalVertices.begin(), vOriginalVertices.end());
    vOriginalVertices.erase(std::unique(vOriginalVertices.begin(), vOriginalVertices.end()), vOriginalVertices.end());

    std::vector<unsigned> vNewVertices;
    mesh.SplitVertices(vOriginalVertices, region, vNewVertices);
    lgASSERT(vNewVertices.size() == vOriginalVertices.size());

    vertexMap = IDMap(false);
    vertexMap.bIdentityDefault = 1;
    const unsigned nSourceBound = m_pSourceMesh ? m_pSourceMesh->GetMaxVertexID() : mesh.GetMaxVertexID();
    // Old loop vertices are edit-mesh IDs: the map must hold every one of them.
    vertexMap.Initialize(std::max<unsigned>(nSourceBound, mesh.GetMaxVertexID()), mesh.GetMaxVertexID());
    for (std::size_t k = 0; k < vOriginalVertices.size() && k < vNewVertices.size(); ++k)
        vertexMap.SetMapping(vOriginalVertices[k], vNewVertices[k]);

    auto remapped = [&](std::vector<unsigned> vLoop) {
        for (unsigned& v : vLoop)
            v = vertexMap.GetMapping(v);
        return vLoop;
    };
    if (m_pOuterLoops)
        for (const std::vector<unsigned>& vLoop : *m_pOuterLoops)
            vLoops.push_back(remapped(vLoop));
    for (const std::vector<unsigned>& vLoop : m_vInnerLoops)
        m_vSeparatedLoops.push_back(remapped(vLoop));
    return true;
}

} // namespace gsk
