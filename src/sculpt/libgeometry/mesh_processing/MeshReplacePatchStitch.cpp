// Stitch regions of the replace patch: for every patch triangle that the
// projected boundary passes through, the closed polygon of the part of the
// triangle on the inner (left) side of the boundary. The walk follows the
// boundary while it stays in the triangle and the triangle's own edges
// (through the boundary points on them and its corners) where it leaves.

#include "sculpt/libgeometry/mesh_processing/MeshReplacePatch.h"
#include "sculpt/libgeometry/mesh_processing/MeshReplacePatchHelpers.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <algorithm>
#include <iterator>

namespace gsk {
using namespace replace_patch;
namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/MeshReplacePatch";
constexpr unsigned kInvalid = IMesh::InvalidID;

bool SameBpv(const BoundaryProjectionVertex& a, const BoundaryProjectionVertex& b)
{
    return a.m_pos == b.m_pos && a.m_patch_source.vID == b.m_patch_source.vID &&
           a.m_patch_source.eID == b.m_patch_source.eID && a.m_patch_source.tID == b.m_patch_source.tID &&
           a.m_edit_source.vID == b.m_edit_source.vID && a.m_edit_source.eID == b.m_edit_source.eID &&
           a.m_patch_vID == b.m_patch_vID && a.m_edit_vID == b.m_edit_vID;
}

bool HasCorner(const VFTriangleMesh& mesh, unsigned tID, unsigned vID)
{
    const unsigned* c = mesh.GetTriangle(tID);
    return c[0] == vID || c[1] == vID || c[2] == vID;
}

bool HasEdge(const VFTriangleMesh& mesh, unsigned tID, unsigned eID)
{
    unsigned e[3];
    mesh.GetTriEdges(tID, e);
    return e[0] == eID || e[1] == eID || e[2] == eID;
}
} // namespace

BoundaryProjectionVertex* MeshReplacePatch::Successor(const BoundaryProjectionVertex* pBpv) const
{
    const auto it = m_bpv_successor.find(pBpv);
    return it == m_bpv_successor.end() ? nullptr : it->second;
}

unsigned MeshReplacePatch::TriangleWithDirectedEdge(unsigned ePatch, unsigned a, unsigned b) const
{
    const VFTriangleMesh& P = m_spPatchSurface->Mesh();
    if (P.IsEdge(ePatch)) {
        unsigned v[2], t[2];
        P.GetEdge(ePatch, v, t);
        for (unsigned tri : t)
            if (tri != kInvalid && EdgeRunsInTriangle(tri, v[0], v[1], a, b))
                return tri;
    }
    lgASSERT(false);
    return kInvalid;
}

unsigned MeshReplacePatch::TriangleWithVertex(unsigned ePatch, unsigned vPatch) const
{
    const VFTriangleMesh& P = m_spPatchSurface->Mesh();
    unsigned v[2], t[2];
    P.GetEdge(ePatch, v, t);
    const bool in_tri0 = t[0] != kInvalid && HasCorner(P, t[0], vPatch);
    const bool in_tri1 = t[1] != kInvalid && HasCorner(P, t[1], vPatch);
    if (in_tri0 == in_tri1)
        lgASSERT(in_tri0 != in_tri1);
    return in_tri0 ? t[0] : t[1];
}

unsigned MeshReplacePatch::SharedTriangle(unsigned eFirst, unsigned eSecond) const
{
    const VFTriangleMesh& P = m_spPatchSurface->Mesh();
    unsigned v[2], t[2];
    P.GetEdge(eFirst, v, t);
    const bool in_tri0 = t[0] != kInvalid && HasEdge(P, t[0], eSecond);
    const bool in_tri1 = t[1] != kInvalid && HasEdge(P, t[1], eSecond);
    if (in_tri0 == in_tri1)
        lgASSERT(in_tri0 != in_tri1);
    return in_tri0 ? t[0] : t[1];
}

unsigned MeshReplacePatch::TriangleAlongEdge(const BoundaryProjectionVertex& p, const BoundaryProjectionVertex& q) const
{
    const VFTriangleMesh& P = m_spPatchSurface->Mesh();
    const unsigned c = p.m_patch_source.eID;
    unsigned v[2];
    P.GetEdge(c, v);
    const Vector3f p0 = Position(P, v[0]);
    const float dp = (p.m_pos - p0).SquaredLength(), dq = (q.m_pos - p0).SquaredLength();
    if (dq > dp)
        return TriangleWithDirectedEdge(c, v[0], v[1]);
    if (dq < dp)
        return TriangleWithDirectedEdge(c, v[1], v[0]);
    lgASSERT(false);
    return kInvalid;
}

unsigned MeshReplacePatch::TriangleLeftOfStep(const BoundaryProjectionVertex& p) const
{
    const VFTriangleMesh& P = m_spPatchSurface->Mesh();
    const BoundaryProjectionVertex* pq = Successor(&p);
    if (pq == nullptr) {
        lgASSERT(false);
        return kInvalid;
    }
    const BoundaryProjectionVertex& q = *pq;
    auto ownTriangle = [](const BoundaryProjectionVertex& b) {
        if (b.m_patch_source.tID == kInvalid)
            lgASSERT(false);
        return b.m_patch_source.tID;
    };
    if (!OnPatchVertex(p) && !OnPatchEdge(p))
        return ownTriangle(p);
    if (!OnPatchVertex(q) && !OnPatchEdge(q))
        return ownTriangle(q);
    auto isEndOf = [&](unsigned vID, unsigned eID) {
        unsigned v[2];
        P.GetEdge(eID, v);
        return v[0] == vID || v[1] == vID;
    };
    if (OnPatchVertex(p)) {
        const unsigned a = p.m_patch_source.vID;
        if (OnPatchVertex(q)) {
            const unsigned c = q.m_patch_source.vID;
            return TriangleWithDirectedEdge(P.FindEdge(a, c), a, c);
        }
        const unsigned d = q.m_patch_source.eID;
        return isEndOf(a, d) ? TriangleWithDirectedEdge(d, a, kInvalid) : TriangleWithVertex(d, a);
    }
    const unsigned c = p.m_patch_source.eID;
    if (OnPatchVertex(q)) {
        const unsigned d = q.m_patch_source.vID;
        return isEndOf(d, c) ? TriangleWithDirectedEdge(c, kInvalid, d) : TriangleWithVertex(c, d);
    }
    if (q.m_patch_source.eID == c)
        return TriangleAlongEdge(p, q);
    return SharedTriangle(c, q.m_patch_source.eID);
}

StitchPoint MeshReplacePatch::NextAlongTriangleFromVertex(unsigned tSeed, unsigned vPatch) const
{
    const VFTriangleMesh& P = m_spPatchSurface->Mesh();
    const unsigned* corners = P.GetTriangle(tSeed);
    unsigned next_tri_vID = kInvalid;
    for (int k = 0; k < 3; ++k)
        if (corners[k] == vPatch)
            next_tri_vID = corners[(k + 1) % 3];
    if (next_tri_vID == kInvalid)
        lgASSERT(next_tri_vID != IMesh::InvalidID);

    StitchPoint next;
    const unsigned eps = next_tri_vID == kInvalid ? kInvalid : P.FindEdge(vPatch, next_tri_vID);
    const auto entry = m_patch_edge_to_bpv.find(eps);
    if (entry == m_patch_edge_to_bpv.end() || entry->second.empty()) {
        next.vPatch = next_tri_vID;
    } else {
        unsigned v[2];
        P.GetEdge(eps, v);
        next.pBpv = EdgeRunsInTriangle(tSeed, v[0], v[1], v[0], v[1]) ? entry->second.front() : entry->second.back();
    }
    if (next.pBpv == nullptr) {
        const auto mapped = m_patch_vertex_to_bpv.find(next.vPatch);
        if (mapped != m_patch_vertex_to_bpv.end())
            next = StitchPoint{mapped->second, kInvalid};
    }
    return next;
}

StitchPoint MeshReplacePatch::NextAlongEdgeFromBpv(unsigned tSeed, const BoundaryProjectionVertex& bpv) const
{
    if (OnPatchVertex(bpv))
        return NextAlongTriangleFromVertex(tSeed, bpv.m_patch_source.vID);
    const BoundaryProjectionVertex& previous_bpv = bpv;
    lgASSERT(previous_bpv.m_patch_source.eID != IMesh::InvalidID);
    const unsigned eps = bpv.m_patch_source.eID;
    const auto pbmap_iter = m_patch_edge_to_bpv.find(eps);
    lgASSERT(pbmap_iter != m_patch_edge_to_bpv.end());
    StitchPoint next;
    if (pbmap_iter == m_patch_edge_to_bpv.end())
        return next;
    const std::vector<BoundaryProjectionVertex*>& list = pbmap_iter->second;
    const VFTriangleMesh& P = m_spPatchSurface->Mesh();
    unsigned v[2];
    P.GetEdge(eps, v);
    bool found = false;
    if (EdgeRunsInTriangle(tSeed, v[0], v[1], v[0], v[1])) {
        for (std::size_t k = 0; k < list.size() && !found; ++k)
            if (SameBpv(*list[k], bpv)) {
                found = true;
                if (k + 1 < list.size())
                    next.pBpv = list[k + 1];
                else
                    next.vPatch = v[1];
            }
    } else {
        for (std::size_t k = list.size(); k-- > 0 && !found;)
            if (SameBpv(*list[k], bpv)) {
                found = true;
                if (k > 0)
                    next.pBpv = list[k - 1];
                else
                    next.vPatch = v[0];
            }
    }
    lgASSERT(found);
    if (next.pBpv == nullptr) {
        const auto mapped = m_patch_vertex_to_bpv.find(next.vPatch);
        if (mapped != m_patch_vertex_to_bpv.end())
            next = StitchPoint{mapped->second, kInvalid};
    }
    return next;
}

bool MeshReplacePatch::ContinuesAlongBoundary(const BoundaryProjectionVertex& prev, const BoundaryProjectionVertex& bpv,
                                              unsigned tSeed) const
{
    const VFTriangleMesh& P = m_spPatchSurface->Mesh();
    if (OnPatchVertex(bpv)) {
        int k = 0;
        while (k < 3 && P.GetTriangle(tSeed)[k] != bpv.m_patch_source.vID)
            ++k;
        lgASSERT(k != 3);
        lgASSERT(false);
        return true;
    }
    const BoundaryProjectionVertex* pq = Successor(&bpv);
    if (pq == nullptr)
        return true;
    unsigned v[2];
    P.GetEdge(bpv.m_patch_source.eID, v);
    Vector3f g = Position(P, v[1]) - Position(P, v[0]);
    if (!EdgeRunsInTriangle(tSeed, v[0], v[1], v[0], v[1]))
        g = -g;
    const Vector3f d1 = Unit(bpv.m_pos - prev.m_pos), d2 = Unit(pq->m_pos - bpv.m_pos);
    return (d1 + d2).Dot(g) > 0;
}

bool MeshReplacePatch::BuildStitchSequence(BoundaryProjectionVertex* pStart, unsigned tSeed)
{
    VFTriangleMesh& P = m_spPatchSurface->Mesh();
    m_stitch_sequences.emplace_back();
    StitchSequence& sequence = m_stitch_sequences.back();
    sequence.m_frame = Frame3f(Position(P, P.GetTriangle(tSeed)[0]), P.GetTriNormal(tSeed));

    enum class Mode { None, OnBoundary, AlongEdge, FromVertex };
    Mode mode = Mode::None;
    BoundaryProjectionVertex* cur = pStart;
    unsigned startVertex = kInvalid, curVertex = kInvalid;
    if (pStart != nullptr) {
        sequence.m_points.push_back(StitchPoint{pStart, kInvalid});
        mode = Mode::OnBoundary;
    } else {
        curVertex = startVertex = P.GetTriangle(tSeed)[0];
        sequence.m_points.push_back(StitchPoint{nullptr, startVertex});
        mode = Mode::FromVertex;
    }
    // A polygon with more corners than the loop has points is a walk that
    // does not close.
    auto tooLong = [&]() {
        if (sequence.m_points.size() <= m_cur_proj_bdry.size())
            return false;
        CheckInternal(false);
        return true;
    };
    if (tooLong())
        return false;

    for (;;) {
        StitchPoint next;
        if (mode == Mode::OnBoundary) {
            const unsigned start_vID = startVertex;
            lgASSERT(start_vID == IMesh::InvalidID);
            m_visited_bpvs.insert(*cur);
            next.pBpv = Successor(cur);
        } else if (mode == Mode::AlongEdge) {
            next = OnPatchEdge(*cur) ? NextAlongEdgeFromBpv(tSeed, *cur)
                                : NextAlongTriangleFromVertex(tSeed, cur->m_patch_source.vID);
        } else {
            const bool starting_from_vertex = mode == Mode::FromVertex;
            lgASSERT(starting_from_vertex);
            next = NextAlongTriangleFromVertex(tSeed, curVertex);
        }
        const bool wasOnBoundary = mode == Mode::OnBoundary;
        mode = Mode::None;

        if (next.pBpv != nullptr) {
            if (next.pBpv == pStart)
                break;
            sequence.m_points.push_back(next);
            const BoundaryProjectionVertex& nb = *next.pBpv;
            bool follow = TriangleLeftOfStep(nb) == tSeed;
            if (follow && nb.m_edit_source.vID != kInvalid && wasOnBoundary && (OnPatchVertex(nb) || OnPatchEdge(nb))) {
                follow = ContinuesAlongBoundary(*cur, nb, tSeed);
                if (!follow) {
                    unsigned v[2], t[2];
                    P.GetEdge(nb.m_patch_source.eID, v, t);
                    const unsigned other = t[0] == tSeed ? t[1] : t[0];
                    if (other != kInvalid)
                        m_notch_tris.insert(other);
                }
            }
            cur = next.pBpv;
            mode = follow ? Mode::OnBoundary : Mode::AlongEdge;
        } else {
            const unsigned next_vID = next.vPatch;
            const VFTriangleMesh& patch_mesh = P;
            if (!patch_mesh.IsVertex(next_vID)) {
                // The walk lost the seed triangle: no polygon can be closed.
                lgASSERT(patch_mesh.IsVertex( next_vID ));
                CheckInternal(false);
                return false;
            }
            if (next_vID == startVertex)
                break;
            m_inner_vertices.insert(next_vID);
            sequence.m_points.push_back(next);
            curVertex = next_vID;
            mode = Mode::FromVertex;
        }
        if (tooLong())
            return false;
    }
    const std::size_t this_stitch_sequence_size = sequence.m_points.size();
    lgASSERT(this_stitch_sequence_size > 2);
    return true;
}

bool MeshReplacePatch::BuildStitchRegions()
{
    const VFTriangleMesh& P = m_spPatchSurface->Mesh();
    m_bpv_successor.clear();
    for (auto it = m_cur_proj_bdry.begin(); it != m_cur_proj_bdry.end(); ++it) {
        auto next = std::next(it);
        m_bpv_successor[&*it] = next == m_cur_proj_bdry.end() ? &m_cur_proj_bdry.front() : &*next;
        BoundaryProjectionVertex* bpv = &*it;
        if (OnPatchEdge(*bpv))
            m_patch_edge_to_bpv[bpv->m_patch_source.eID].push_back(bpv);
        else if (OnPatchVertex(*bpv))
            m_patch_vertex_to_bpv.emplace(bpv->m_patch_source.vID, bpv);
    }
    for (auto& [eID, list] : m_patch_edge_to_bpv) {
        unsigned v[2];
        P.GetEdge(eID, v);
        const Vector3f p0 = Position(P, v[0]);
        std::sort(list.begin(), list.end(), [&](const BoundaryProjectionVertex* a, const BoundaryProjectionVertex* b) {
            return (a->m_pos - p0).SquaredLength() < (b->m_pos - p0).SquaredLength();
        });
    }
    m_visited_bpvs.clear();
    for (BoundaryProjectionVertex& b : m_cur_proj_bdry) {
        if (m_visited_bpvs.count(b))
            continue;
        const unsigned t = TriangleLeftOfStep(b);
        if (!P.IsTriangle(t)) {
            CheckInternal(false);
            return false;
        }
        m_seed_tris.insert(t);
        if (!BuildStitchSequence(&b, t))
            return false;
    }
    // Corner triangles found while walking; a triangle added meanwhile with a
    // larger ID is reached by the same pass.
    for (auto it = m_notch_tris.begin(); it != m_notch_tris.end(); ++it) {
        const unsigned t = *it;
        if (m_seed_tris.count(t))
            continue;
        m_seed_tris.insert(t);
        if (!BuildStitchSequence(nullptr, t))
            return false;
    }
    return true;
}

} // namespace gsk
