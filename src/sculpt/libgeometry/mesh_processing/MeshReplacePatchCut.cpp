// The two steps that make the edit mesh and the patch meet exactly along a
// projected boundary: the edit mesh's hole boundary is moved onto the
// projected points and split at the crossings; the patch is cut down to the
// region inside the boundaries and each crossed triangle's inner part is
// re-triangulated (constrained Delaunay in the triangle's plane).

#include "sculpt/libgeometry/mesh_processing/MeshReplacePatch.h"
#include "sculpt/libgeometry/mesh_processing/MeshReplacePatchHelpers.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/EdgeSplitInfo.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/Delaunay2.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

#include <algorithm>
#include <map>
#include <utility>

namespace gsk {
using namespace replace_patch;
namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/MeshReplacePatch";
constexpr unsigned kInvalid = IMesh::InvalidID;

} // namespace

void CollectEdgeNeighbourTris(const VFTriangleMesh& mesh, unsigned tID, std::vector<unsigned>& vOut)
{
    const unsigned* c = mesh.GetTriangle(tID);
    std::vector<unsigned> edgeTris;
    for (int k = 0; k < 3; ++k) {
        const unsigned eID = mesh.FindEdge(c[k], c[(k + 1) % 3]);
        if (eID == kInvalid)
            continue;
        edgeTris.clear();
        mesh.GetEdgeTriangles(eID, edgeTris);
        for (unsigned t : edgeTris)
            if (t != tID)
                vOut.push_back(t);
    }
}

void MeshReplacePatch::RefineEditBoundary()
{
    VFTriangleMesh& E = *m_pEditMesh;
    std::map<unsigned, std::vector<BoundaryProjectionVertex*>> M;
    for (BoundaryProjectionVertex& b : m_cur_proj_bdry) {
        if (b.m_edit_source.vID != kInvalid) {
            E.SetVertex(b.m_edit_source.vID, b.m_pos);
            b.m_edit_vID = b.m_edit_source.vID;
        } else if (b.m_edit_source.eID != kInvalid) {
            M[b.m_edit_source.eID].push_back(&b);
        } else {
            lgASSERT(false);
        }
    }
    // Ends of every crossed edge, taken before any split renumbers them.
    std::vector<std::pair<unsigned, unsigned>> edge_vertpairs;
    for (auto& [eID, list] : M) {
        if (!E.IsEdge(eID)) {
            edge_vertpairs.emplace_back(kInvalid, kInvalid);
            continue;
        }
        unsigned v[2];
        E.GetEdge(eID, v);
        const Vector3f p0 = Position(E, v[0]);
        std::sort(list.begin(), list.end(), [&](const BoundaryProjectionVertex* a, const BoundaryProjectionVertex* b) {
            return (a->m_pos - p0).SquaredLength() < (b->m_pos - p0).SquaredLength();
        });
        edge_vertpairs.emplace_back(v[0], v[1]);
    }
    std::size_t vertpair_idx = 0;
    for (auto& [eID, list] : M) {
        lgASSERT(vertpair_idx < edge_vertpairs.size());
        unsigned a = edge_vertpairs[vertpair_idx].first;
        const unsigned b = edge_vertpairs[vertpair_idx].second;
        ++vertpair_idx;
        for (BoundaryProjectionVertex* c : list) {
            const unsigned split_eID = E.FindEdge(a, b);
            if (split_eID == IMesh::InvalidID) {
                // The rest of this edge is gone: its crossings keep no edit
                // vertex, which Apply reports.
                lgASSERT(split_eID != IMesh::InvalidID);
                break;
            }
            EdgeSplitInfo info;
            E.SplitEdge(split_eID, &info, true, nullptr);
            const unsigned n = info.vNew;
            if (!E.IsVertex(n))
                break;
            E.SetVertex(n, c->m_pos);
            c->m_edit_vID = n;
            a = n;
        }
    }
}

bool MeshReplacePatch::TriangulateStitchSequence(VFTriangleMesh& patchMesh, const StitchSequence& sequence)
{
    using Triangulator = Delaunay2<double>;
    Triangulator triangulator;
    const std::size_t n = sequence.m_points.size();
    const Vector3f& X = sequence.m_frame.X();
    const Vector3f& Y = sequence.m_frame.Y();
    int first = -1, previous = -1;
    for (std::size_t i = 0; i < n; ++i) {
        const StitchPoint& point = sequence.m_points[n - 1 - i];
        unsigned vID = point.vPatch;
        Vector3f pos;
        if (point.pBpv != nullptr) {
            vID = point.pBpv->m_patch_vID;
            pos = point.pBpv->m_pos;
        } else if (patchMesh.IsVertex(vID)) {
            pos = Position(patchMesh, vID);
        }
        const float x = X.Dot(pos), y = Y.Dot(pos);
        const int index = triangulator.AddVertex(Triangulator::Point(double(x), double(y)), int(vID));
        if (previous >= 0)
            triangulator.AddConstraintEdge(index, previous);
        else
            first = index;
        previous = index;
    }
    if (previous >= 0)
        triangulator.AddConstraintEdge(previous, first);

    Triangulator::Options options;
    options.RemoveOutside = true;
    options.Epsilon = 2.220446049250313e-16;
    options.QueryType = 3;
    triangulator.SetOptions(options);
    if (!triangulator.Compute()) {
        lgASSERT(false);
        return false;
    }
    VFTriangleMesh flat;
    const Vector3f up(0, 0, 1);
    triangulator.ExtractMesh(flat, &up, 0, 1);
    for (unsigned t : flat.Triangles()) {
        const unsigned* c = flat.GetTriangle(t);
        unsigned nLoopTri[3];
        for (int j = 0; j < 3; ++j) {
            nLoopTri[j] = unsigned(triangulator.GetVertexTag(int(c[j])));
            const VFTriangleMesh& patch_mesh = patchMesh;
            if (!patch_mesh.IsVertex(nLoopTri[j]))
                lgASSERT(patch_mesh.IsVertex( nLoopTri[j] ));
        }
        patchMesh.AppendTriangle(nLoopTri[0], nLoopTri[1], nLoopTri[2], 0, kInvalid);
    }
    return true;
}

bool MeshReplacePatch::PreparePatch()
{
    VFTriangleMesh& P = m_spPatchSurface->Mesh();
    // Pins keep boundary and inner vertices alive while the triangles around
    // them are removed.
    for (unsigned v : m_inner_vertices)
        P.IncrementVertexRef(v);
    std::set<unsigned> S;
    for (const BoundaryProjectionVertex& b : m_all_proj_bdry) {
        const unsigned v = b.m_patch_source.vID;
        if (v != kInvalid && S.insert(v).second)
            P.IncrementVertexRef(v);
    }

    std::set<unsigned> K;
    std::vector<unsigned> W, around;
    for (unsigned v : m_inner_vertices) {
        around.clear();
        P.GetVtxTriangles(v, around);
        for (unsigned t : around)
            if (!m_seed_tris.count(t) && K.insert(t).second)
                W.push_back(t);
    }
    for (std::size_t k = 0; k < W.size(); ++k) {
        around.clear();
        CollectEdgeNeighbourTris(P, W[k], around);
        for (unsigned t : around)
            if (!m_seed_tris.count(t) && K.insert(t).second)
                W.push_back(t);
    }
    std::set<unsigned> touched;
    MeshUtils::RemoveTriangles(P, K, touched, true, nullptr);

    for (BoundaryProjectionVertex& b : m_all_proj_bdry) {
        const unsigned v = b.m_patch_source.vID;
        b.m_patch_vID = (v != kInvalid && P.IsVertex(v)) ? v : P.AppendVertex(b.m_pos);
    }
    bool allTriangulated = true;
    for (std::size_t i = 0; i < m_stitch_sequences.size(); ++i)
        if (!TriangulateStitchSequence(P, m_stitch_sequences[i])) {
            ReplacePatchDebugPrint("[MeshReplacePatch::PreparePatch] stitch polygon %zu of %zu could not be "
                                   "triangulated\n",
                                   i, m_stitch_sequences.size());
            allTriangulated = false;
        }

    for (unsigned v : m_inner_vertices)
        if (P.IsVertex(v))
            P.DecrementVertexRef(v);
    for (unsigned v : S)
        if (P.IsVertex(v))
            P.DecrementVertexRef(v);
    return allTriangulated;
}

} // namespace gsk
