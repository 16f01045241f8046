// Projection of an edit-mesh hole loop onto the patch and the tracing of the
// cut across the patch triangles. Each pair of consecutive projected loop
// vertices defines a cutting plane (through both points, containing the
// mean surface normal); the trace walks from triangle to triangle in that
// plane and records a point wherever the plane crosses a patch edge or
// passes through a patch vertex. Points only ever advance along the
// segment, which is what ends every walk.

#include "sculpt/libgeometry/mesh_processing/MeshReplacePatch.h"
#include "sculpt/libgeometry/mesh_processing/MeshReplacePatchHelpers.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugChannel.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include <cfloat>
#include <cmath>
#include <iterator>
#include <sstream>

namespace gsk {
using namespace replace_patch;
namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/MeshReplacePatch";
constexpr unsigned kInvalid = IMesh::InvalidID;
// Below this |direction . normal| a line counts as parallel to a plane.
constexpr float kParallelTolerance = 1e-6f;

bool IsBlank(const BoundaryProjectionVertex& b)
{
    return b.m_patch_source.vID == kInvalid && b.m_patch_source.eID == kInvalid &&
           b.m_patch_source.tID == kInvalid && b.m_edit_source.vID == kInvalid && b.m_edit_source.eID == kInvalid;
}

// Where the line (origin, unit direction) meets the plane; false when the
// line is parallel to it (in it or beside it).
bool IntersectLineWithPlane(const Vector3f& origin, const Vector3f& direction, const Vector3f& planeNormal,
                            float planeConstant, float& t)
{
    const float dDotN = direction.Dot(planeNormal);
    if (std::fabs(dDotN) <= kParallelTolerance)
        return false;
    t = -(planeNormal.Dot(origin) - planeConstant) / dDotN;
    return true;
}

std::vector<unsigned> GrownTriangles(const VFTriangleMesh& mesh, unsigned tID)
{
    std::vector<unsigned> tris{tID};
    MeshIndexUtil::GrowByOneRing(mesh, tris);
    return tris;
}
} // namespace

float MeshReplacePatch::SegmentParameter(const BoundarySegment& segment, const Vector3f& p)
{
    if (p == segment.m_end)
        return segment.m_length;
    return (p - segment.m_start).Dot(segment.m_dir);
}

void MeshReplacePatch::KeepWithinSegment(const std::vector<BoundaryProjectionVertex>& vPoints,
                                         const BoundarySegment& segment, std::vector<BoundaryProjectionVertex>& vOut)
{
    for (const BoundaryProjectionVertex& p : vPoints) {
        const float t = SegmentParameter(segment, p.m_pos);
        if (t >= 0 && t <= segment.m_length)
            vOut.push_back(p);
    }
}

void MeshReplacePatch::SnapToPatchElement(BoundaryProjectionVertex& bpv) const
{
    const VFTriangleMesh& P = m_spPatchSurface->Mesh();
    const unsigned t = bpv.m_patch_source.tID;
    unsigned c[3];
    Vector3f pos[3];
    P.GetTriangle(t, c);
    P.GetTriVertices(t, pos);
    const float tol2 = m_fSnapTol * m_fSnapTol;
    for (int k = 0; k < 3; ++k)
        if ((bpv.m_pos - pos[k]).SquaredLength() < tol2) {
            bpv.m_pos = pos[k];
            bpv.m_patch_source.vID = c[k];
            return;
        }
    for (int k = 0; k < 3; ++k) {
        Vector3f d = pos[(k + 1) % 3] - pos[k];
        const float len = d.Normalize();
        const float s = (bpv.m_pos - pos[k]).Dot(d);
        if (s >= 0 && s <= len && (bpv.m_pos - pos[k] - d * s).SquaredLength() < tol2) {
            bpv.m_pos = pos[k] + d * s;
            bpv.m_patch_source.eID = P.FindEdge(c[k], c[(k + 1) % 3]);
            return;
        }
    }
}

std::vector<BoundarySegment> MeshReplacePatch::BuildSegments(const std::vector<BoundaryProjectionVertex>& vBpvs) const
{
    const VFTriangleMesh& P = m_spPatchSurface->Mesh();
    const std::size_t n = vBpvs.size();
    std::vector<BoundarySegment> segments(n);
    for (std::size_t i = 0; i < n; ++i) {
        const BoundaryProjectionVertex& a = vBpvs[i];
        const BoundaryProjectionVertex& b = vBpvs[(i + 1) % n];
        BoundarySegment& S = segments[i];
        const Vector3f na = MeshUtils::GetInterpolatedTriangleNormal(P, a.m_patch_source.tID, a.m_pos);
        const Vector3f nb = MeshUtils::GetInterpolatedTriangleNormal(P, b.m_patch_source.tID, b.m_pos);
        S.m_normal = Unit((na + nb) * 0.5f);
        S.m_start = a.m_pos;
        S.m_end = b.m_pos;
        S.m_dir = S.m_end - S.m_start;
        S.m_length = S.m_dir.Length();
        S.m_dir.Normalize();
        S.m_side = S.m_normal.Cross(S.m_dir);
        S.m_planeNormal = S.m_side;
        S.m_planeConstant = S.m_side.Dot(S.m_start);
    }
    return segments;
}

bool MeshReplacePatch::EdgeRunsInTriangle(unsigned tPatch, unsigned x, unsigned y, unsigned a, unsigned b) const
{
    unsigned c[3];
    m_spPatchSurface->Mesh().GetTriangle(tPatch, c);
    for (int k = 0; k < 3; ++k) {
        const unsigned f = c[k], g = c[(k + 1) % 3];
        if ((f == x && g == y) || (f == y && g == x))
            return f == a || g == b;
    }
    lgASSERT(false);
    return false;
}

Vector3f MeshReplacePatch::InwardEdgeNormal(unsigned tPatch, unsigned v0, unsigned v1) const
{
    const VFTriangleMesh& P = m_spPatchSurface->Mesh();
    const Vector3f n = P.GetTriNormal(tPatch);
    const Vector3f inward = Unit(n.Cross(Position(P, v1) - Position(P, v0)));
    return EdgeRunsInTriangle(tPatch, v0, v1, v0, v1) ? inward : -inward;
}

bool MeshReplacePatch::CutEntersTriangle(const Vector3f& vNormal, const Vector3f& vDir, const Vector3f& vInward,
                                         const BoundarySegment& segment)
{
    Vector3f L = Unit(segment.m_side.Cross(vNormal));
    if (L == Vector3f::ZERO)
        return true;
    if (L.Dot(vDir) < 0)
        L = -L;
    return L.Dot(vInward) >= -1e-5f;
}

void MeshReplacePatch::RepairNotches(std::vector<BoundaryProjectionVertex>& vBpvs,
                                     const std::vector<BoundarySegment>& vSegments)
{
    const VFTriangleMesh& P = m_spPatchSurface->Mesh();
    const std::size_t n = vBpvs.size();
    for (std::size_t i = 0; i < n; ++i) {
        BoundaryProjectionVertex& b = vBpvs[i];
        if (!OnPatchEdge(b))
            continue;
        const std::size_t iPrev = (i + n - 1) % n, iNext = (i + 1) % n;
        const BoundaryProjectionVertex& p = vBpvs[iPrev];
        const BoundaryProjectionVertex& q = vBpvs[iNext];
        const Vector3f d1 = Unit(p.m_pos - b.m_pos), d2 = Unit(q.m_pos - b.m_pos);
        const unsigned eps = b.m_patch_source.eID;
        unsigned vIDs[2], tIDs[2];
        P.GetEdge(eps, vIDs, tIDs);
        if (tIDs[1] == IMesh::InvalidID) {
            lgASSERT(tIDs[1] != IMesh::InvalidID);
            continue;
        }
        const Vector3f n0 = P.GetTriNormal(tIDs[0]), n1 = P.GetTriNormal(tIDs[1]);
        const Vector3f w0 = InwardEdgeNormal(tIDs[0], vIDs[0], vIDs[1]);
        const Vector3f w1 = InwardEdgeNormal(tIDs[1], vIDs[0], vIDs[1]);
        auto neighbourOK = [&](const BoundaryProjectionVertex& o, const Vector3f& d, const BoundarySegment& S) {
            return o.m_patch_source.vID == vIDs[0] || o.m_patch_source.vID == vIDs[1] ||
                   o.m_patch_source.eID == eps || CutEntersTriangle(n0, d, w0, S) || CutEntersTriangle(n1, d, w1, S);
        };
        const bool prevOK = neighbourOK(p, d1, vSegments[iPrev]);
        const bool nextOK = neighbourOK(q, d2, vSegments[i]);
        if (prevOK && nextOK)
            continue;
        DumpNotch(b.m_edit_source.vID, eps);
        const Vector3f p0 = Position(P, vIDs[0]), p1 = Position(P, vIDs[1]);
        const float dist0 = (b.m_pos - p0).Length(), dist1 = (b.m_pos - p1).Length();
        const bool toFirst = dist0 < dist1;
        b.m_pos = toFirst ? p0 : p1;
        b.m_patch_source.vID = toFirst ? vIDs[0] : vIDs[1];
        ReplacePatchDebugPrint("WARNING: Moved bpv out of notch by distance %f \n", double(toFirst ? dist0 : dist1));
        b.m_patch_source.eID = kInvalid;
    }
}

EdgePlaneHit MeshReplacePatch::IntersectEdgeWithPlane(const Vector3f& a, const Vector3f& b,
                                                      const BoundarySegment& segment) const
{
    EdgePlaneHit hit;
    const float da = a.Dot(segment.m_planeNormal) - segment.m_planeConstant;
    const float db = b.Dot(segment.m_planeNormal) - segment.m_planeConstant;
    auto withinSegment = [&](const Vector3f& p) {
        const float t = SegmentParameter(segment, p);
        return t >= 0 && t <= segment.m_length;
    };
    hit.aOn = std::fabs(da) < m_fSnapTol && withinSegment(a);
    hit.bOn = std::fabs(db) < m_fSnapTol && withinSegment(b);
    if (!hit.aOn && !hit.bOn && (da > 0) != (db > 0)) {
        const Vector3f direction = Unit(a - b);
        float t = 0;
        if (IntersectLineWithPlane(a, direction, segment.m_planeNormal, segment.m_planeConstant, t)) {
            hit.crossing = true;
            hit.point = a + direction * t;
        } else {
            lgASSERT(false);
        }
    }
    return hit;
}

bool MeshReplacePatch::IntersectTriangleWithSegment(unsigned tPatch, unsigned eEdit, const BoundarySegment& segment,
                                                    std::vector<BoundaryProjectionVertex>& vOut) const
{
    const VFTriangleMesh& P = m_spPatchSurface->Mesh();
    vOut.clear();
    unsigned c[3];
    Vector3f pos[3];
    P.GetTriangle(tPatch, c);
    P.GetTriVertices(tPatch, pos);
    bool output[3] = {false, false, false};
    auto outputCorner = [&](int k) {
        if (output[k])
            return;
        output[k] = true;
        BoundaryProjectionVertex corner;
        corner.m_pos = pos[k];
        corner.m_patch_source.vID = c[k];
        corner.m_edit_source.eID = eEdit;
        vOut.push_back(corner);
    };
    for (int k = 0; k < 3; ++k) {
        const int k1 = (k + 1) % 3;
        const EdgePlaneHit h = IntersectEdgeWithPlane(pos[k], pos[k1], segment);
        if (h.aOn)
            outputCorner(k);
        if (h.bOn)
            outputCorner(k1);
        if (h.crossing) {
            BoundaryProjectionVertex crossing;
            crossing.m_pos = h.point;
            crossing.m_patch_source.eID = P.FindEdge(c[k], c[k1]);
            crossing.m_edit_source.eID = eEdit;
            vOut.push_back(crossing);
        }
    }
    if (vOut.size() == 2 && SegmentParameter(segment, vOut[0].m_pos) > SegmentParameter(segment, vOut[1].m_pos))
        std::swap(vOut[0], vOut[1]);
    if (vOut.empty() || vOut.size() > 2) {
        vOut.clear();
        return false;
    }
    return true;
}

bool MeshReplacePatch::UniqueOtherPoint(const BoundaryProjectionVertex& ref,
                                        const std::vector<BoundaryProjectionVertex>& vPoints,
                                        BoundaryProjectionVertex& out)
{
    bool found = false;
    for (const BoundaryProjectionVertex& p : vPoints) {
        if (p.HasSamePatchSource(ref))
            continue;
        if (found) {
            CheckInternal(false);
            return false;
        }
        out = p;
        found = true;
    }
    return found;
}

std::size_t MeshReplacePatch::NearestToEdgeLine(unsigned eEdit, const std::vector<BoundaryProjectionVertex>& vPoints) const
{
    Vector3f origin, direction;
    if (m_pEditMesh->IsEdge(eEdit)) {
        Vector3f ends[2];
        m_pEditMesh->GetEdge(eEdit, ends);
        origin = ends[0];
        direction = Unit(ends[1] - ends[0]);
    }
    std::size_t best = 0;
    float bestDistance = FLT_MAX;
    for (std::size_t i = 0; i < vPoints.size(); ++i) {
        const Vector3f diff = vPoints[i].m_pos - origin;
        const float distance = (diff - direction * diff.Dot(direction)).Length();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

bool MeshReplacePatch::TriangleContainsSource(unsigned tPatch, const BoundaryProjectionVertex& bpv) const
{
    const VFTriangleMesh& P = m_spPatchSurface->Mesh();
    if (!P.IsTriangle(tPatch))
        return false;
    if (bpv.m_patch_source.vID != kInvalid) {
        const unsigned* c = P.GetTriangle(tPatch);
        return c[0] == bpv.m_patch_source.vID || c[1] == bpv.m_patch_source.vID || c[2] == bpv.m_patch_source.vID;
    }
    if (bpv.m_patch_source.eID != kInvalid) {
        unsigned e[3];
        P.GetTriEdges(tPatch, e);
        return e[0] == bpv.m_patch_source.eID || e[1] == bpv.m_patch_source.eID || e[2] == bpv.m_patch_source.eID;
    }
    return false;
}

void MeshReplacePatch::ReportReversedProjection(const BoundaryProjectionVertex& prev,
                                                const BoundaryProjectionVertex& q,
                                                const BoundarySegment& segment) const
{
    std::ostringstream text;
    text << "Reversed Projection. Previous param: " << (IsBlank(prev) ? -1.0f : SegmentParameter(segment, prev.m_pos))
         << "This param: " << SegmentParameter(segment, q.m_pos) << "Projection length: " << segment.m_length
         << "\n";
    ReplacePatchDebugPrint("%s", text.str().c_str());
}

void MeshReplacePatch::DumpNotch(unsigned vEdit, unsigned ePatch) const
{
    qvt_debug::debug_channel& channel = qvt_debug::volumetric_channel();
    if (channel.mesh_level() < 1)
        return;
    std::vector<unsigned> editTris;
    if (m_pEditMesh->IsVertex(vEdit))
        m_pEditMesh->GetVtxTriangles(vEdit, editTris);
    channel.write_submesh("RRV_notch_editmesh", *m_pEditMesh, editTris);
    const VFTriangleMesh& P = m_spPatchSurface->Mesh();
    std::vector<unsigned> patchTris;
    if (P.IsEdge(ePatch))
        P.GetEdgeTriangles(ePatch, patchTris);
    channel.write_submesh("RRV_notch_patchmesh", P, patchTris);
}

void MeshReplacePatch::DumpTraceFailure(unsigned eEdit, unsigned tPatch, unsigned tEnd) const
{
    qvt_debug::debug_channel& channel = qvt_debug::volumetric_channel();
    if (channel.mesh_level() < 1)
        return;
    if (m_pEditMesh->IsEdge(eEdit)) {
        unsigned v[2], t[2];
        m_pEditMesh->GetEdge(eEdit, v, t);
        channel.write_submesh("RRV_fail_editmesh", *m_pEditMesh, GrownTriangles(*m_pEditMesh, t[0]));
    }
    const VFTriangleMesh& P = m_spPatchSurface->Mesh();
    if (P.IsTriangle(tPatch))
        channel.write_submesh("RRV_fail_patchmesh", P, GrownTriangles(P, tPatch));
    if (P.IsTriangle(tEnd))
        channel.write_submesh("RRV_fail_segend", P, GrownTriangles(P, tEnd));
}

bool MeshReplacePatch::TraceSegment(const BoundaryProjectionVertex& s, const BoundaryProjectionVertex& e,
                                    unsigned eEdit, const BoundarySegment& S,
                                    std::list<BoundaryProjectionVertex>& L)
{
    const VFTriangleMesh& P = m_spPatchSurface->Mesh();
    const unsigned tEnd = e.m_patch_source.tID;
    if (s.m_patch_source.tID == tEnd || TriangleContainsSource(s.m_patch_source.tID, e))
        return true;

    unsigned h = kInvalid;
    auto fail = [&]() {
        DumpTraceFailure(eEdit, h, tEnd);
        CheckInternal(false);
        return false;
    };
    auto reachesEnd = [&](unsigned F) { return F == tEnd || TriangleContainsSource(F, e); };

    BoundaryProjectionVertex prev; // blank until the first point is accepted
    BoundaryProjectionVertex q;
    std::vector<BoundaryProjectionVertex> crossings, kept;

    // First step: out of the start point's triangle, or out of the fan of
    // its vertex or edge.
    if (!OnPatchVertex(s) && s.m_patch_source.eID == kInvalid) {
        h = s.m_patch_source.tID;
        IntersectTriangleWithSegment(h, eEdit, S, crossings);
        KeepWithinSegment(crossings, S, kept);
        if (kept.empty())
            return fail();
        q = kept.back();
    } else {
        std::vector<unsigned> candidates;
        if (OnPatchVertex(s)) {
            P.GetVtxTriangles(s.m_patch_source.vID, candidates);
        } else {
            unsigned v[2], t[2];
            P.GetEdge(s.m_patch_source.eID, v, t);
            for (unsigned tt : t)
                if (tt != kInvalid)
                    candidates.push_back(tt);
        }
        std::vector<BoundaryProjectionVertex> points;
        std::vector<unsigned> pointTris;
        bool toEnd = false;
        for (unsigned F : candidates) {
            if (reachesEnd(F)) {
                q = e;
                h = F;
                toEnd = true;
                break;
            }
            IntersectTriangleWithSegment(F, eEdit, S, crossings);
            kept.clear();
            KeepWithinSegment(crossings, S, kept);
            BoundaryProjectionVertex point;
            if (UniqueOtherPoint(s, kept, point)) {
                points.push_back(point);
                pointTris.push_back(F);
            }
        }
        if (!toEnd) {
            if (points.empty()) {
                h = s.m_patch_source.tID;
                return fail();
            }
            const std::size_t k = NearestToEdgeLine(eEdit, points);
            q = points[k];
            h = pointTris[k];
        }
    }

    for (;;) {
        // Accept q when it moves strictly forward along the segment.
        const float p = SegmentParameter(S, q.m_pos);
        if (!(p >= 0) || p > S.m_length) {
            ReportReversedProjection(prev, q, S);
            return fail();
        }
        if (IsBlank(q))
            return fail();
        if (!IsBlank(prev) && p <= SegmentParameter(S, prev.m_pos)) {
            ReportReversedProjection(prev, q, S);
            return fail();
        }
        prev = q;
        L.push_back(q);
        if (q.HasSamePatchSource(e) || h == tEnd)
            return true;

        // Next step, out of the point just accepted.
        if (OnPatchVertex(prev)) {
            const float F0 = IsBlank(prev) ? -1.0f : SegmentParameter(S, prev.m_pos);
            CheckInternal(F0 > -1);
            std::vector<unsigned> fan;
            P.GetVtxTriangles(prev.m_patch_source.vID, fan);
            unsigned next = kInvalid;
            for (unsigned F : fan) {
                if (F == h)
                    continue;
                if (reachesEnd(F)) {
                    q = e;
                    next = F;
                    break;
                }
                IntersectTriangleWithSegment(F, eEdit, S, crossings);
                BoundaryProjectionVertex c;
                if (!UniqueOtherPoint(prev, crossings, c) || SegmentParameter(S, c.m_pos) < F0)
                    continue;
                if (next == kInvalid) {
                    q = c;
                    next = F;
                } else if (!(OnPatchVertex(c) && c.m_patch_source.vID == q.m_patch_source.vID)) {
                    CheckInternal(false);
                    return false;
                }
            }
            if (next == kInvalid) {
                CheckInternal(false);
                return false;
            }
            h = next;
        } else if (OnPatchEdge(prev)) {
            unsigned v[2], t[2];
            P.GetEdge(prev.m_patch_source.eID, v, t);
            if (t[1] == kInvalid)
                return fail();
            h = t[0] == h ? t[1] : t[0];
            if (reachesEnd(h)) {
                q = e;
            } else {
                IntersectTriangleWithSegment(h, eEdit, S, crossings);
                if (!UniqueOtherPoint(prev, crossings, q))
                    return fail();
            }
        } else {
            return fail(); // accepted points lie on patch vertices or edges
        }
    }
}

bool MeshReplacePatch::ProjectBoundaryLoop(const std::vector<unsigned>& vLoop)
{
    IMeshOctree& octree = m_spPatchSurface->Octree();
    const std::size_t n = vLoop.size();
    std::vector<BoundaryProjectionVertex> B;
    B.reserve(n);
    for (unsigned v : vLoop) {
        Vector3f nearest;
        unsigned tID = kInvalid;
        if (!octree.FindNearestTriangle(Position(*m_pEditMesh, v), nearest, tID) ||
            !m_spPatchSurface->Mesh().IsTriangle(tID))
            return false;
        BoundaryProjectionVertex bpv;
        bpv.m_pos = nearest;
        bpv.m_patch_source.tID = tID;
        bpv.m_edit_source.vID = v;
        SnapToPatchElement(bpv);
        B.push_back(bpv);
    }
    std::vector<BoundarySegment> S = BuildSegments(B);
    RepairNotches(B, S);
    S = BuildSegments(B);

    std::vector<std::list<BoundaryProjectionVertex>> L(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const unsigned e = m_pEditMesh->FindEdge(B[i].m_edit_source.vID, B[j].m_edit_source.vID);
        if (!TraceSegment(B[i], B[j], e, S[i], L[i]))
            return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        if (!L[i].empty() && L[i].front().HasSamePatchSource(B[i]))
            L[i].pop_front();
        if (!L[i].empty() && L[i].back().HasSamePatchSource(B[j]))
            L[i].pop_back();
        m_cur_proj_bdry.push_back(B[i]);
        m_cur_proj_bdry.splice(m_cur_proj_bdry.end(), L[i]);
    }
    return true;
}

} // namespace gsk
