// The replace patch's records, its loop tolerance, and the seam steps that
// join the prepared patch to the edit mesh: appending the patch onto the
// seam vertices, collapsing very short seam edges, and the vertex weights
// of the remeshing pass.

#include "sculpt/libgeometry/mesh_processing/MeshReplacePatch.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugChannel.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/ParallelUtils.h"

#include <algorithm>
#include <cfloat>
#include <map>
#include <ostream>
#include <tuple>

namespace gsk {
namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/MeshReplacePatch";
constexpr unsigned kInvalid = IMesh::InvalidID;
} // namespace

bool BoundaryProjectionVertex::HasSamePatchSource(const BoundaryProjectionVertex& o) const
{
    const PatchSource &a = m_patch_source, &b = o.m_patch_source;
    if (a.vID == kInvalid && b.vID == kInvalid) {
        if (a.eID == kInvalid && b.eID == kInvalid)
            return a.tID == b.tID;
        return a.eID == b.eID;
    }
    return a.vID == b.vID;
}

bool BoundaryProjectionVertex::operator<(const BoundaryProjectionVertex& o) const
{
    return std::tie(m_patch_source.vID, m_patch_source.eID, m_patch_source.tID, m_edit_source.vID,
                    m_edit_source.eID) < std::tie(o.m_patch_source.vID, o.m_patch_source.eID, o.m_patch_source.tID,
                                                  o.m_edit_source.vID, o.m_edit_source.eID);
}

MeshReplacePatch::MeshReplacePatch() = default;
MeshReplacePatch::~MeshReplacePatch() = default;

void MeshReplacePatch::CheckInternal(bool truth)
{
    if (truth)
        return;
    qvt_debug::debug_channel& channel = qvt_debug::volumetric_channel();
    if (channel.message_level() >= 1)
        DebugOutputStream(channel) << "MeshReplacePatch.cpp:30: MeshReplacePatch internal failure.\n";
}

void MeshReplacePatch::ResetLoopState()
{
    m_cur_proj_bdry.clear();
    m_patch_edge_to_bpv.clear();
    m_patch_vertex_to_bpv.clear();
}

bool MeshReplacePatch::ComputeLoopTolerance(const std::vector<unsigned>& vLoop)
{
    std::vector<unsigned> tris;
    MeshIndexUtil::VerticesToTriangles(*m_pEditMesh, vLoop, tris);
    float minEdit = 0, maxEdit = 0, avgEdit = 0;
    MeshUtils::GetEdgeLengthStats(*m_pEditMesh, tris, minEdit, maxEdit, avgEdit);

    const VFTriangleMesh& patch = m_spPatchSurface->Mesh();
    float minPatch = FLT_MAX;
    double sum = 0;
    std::size_t count = 0;
    for (unsigned e : patch.Edges()) {
        if (patch.IsBoundaryEdge(e))
            continue;
        Vector3f ends[2];
        patch.GetEdge(e, ends);
        const float length = (ends[1] - ends[0]).Length();
        minPatch = std::min(minPatch, length);
        sum += length;
        ++count;
    }
    const double avgPatch = sum / double(count); // no interior edge: NaN, not "too short"
    if (avgEdit < 1e-5f || avgPatch < 1e-5) {
        lgASSERT(false);
        return false;
    }
    minEdit = std::max(minEdit, 1e-5f);
    minPatch = std::max(minPatch, 1e-5f);
    m_fSnapTol = 0.05f * std::min(minEdit, minPatch);
    return true;
}

void MeshReplacePatch::AppendPatchToEditMesh()
{
    VFTriangleMesh& P = m_spPatchSurface->Mesh();
    VFTriangleMesh& E = *m_pEditMesh;
    std::map<unsigned, unsigned> V;
    for (const BoundaryProjectionVertex& bpv : m_all_proj_bdry)
        V.emplace(bpv.m_patch_vID, bpv.m_edit_vID); // the first bpv of a patch vertex wins
    for (unsigned v : P.Vertices())
        if (!V.count(v))
            V[v] = E.AppendVertexFrom(v, P);
    for (unsigned t : P.Triangles()) {
        const unsigned* c = P.GetTriangle(t);
        E.AppendTriangle(V[c[0]], V[c[1]], V[c[2]]);
    }
}

void MeshReplacePatch::CollapseShortSeamEdges()
{
    VFTriangleMesh& E = *m_pEditMesh;
    std::vector<const BoundaryProjectionVertex*> all;
    for (const BoundaryProjectionVertex& bpv : m_all_proj_bdry)
        all.push_back(&bpv);
    std::size_t start = 0;
    for (std::uint64_t endCount : m_loop_bdry_ends) {
        const std::size_t end = std::min<std::size_t>(std::size_t(endCount), all.size());
        const std::size_t n = end > start ? end - start : 0;
        std::vector<unsigned> ids(n);
        std::vector<char> isLoopVertex(n, 0);
        for (std::size_t j = 0; j < n; ++j) {
            ids[j] = all[start + j]->m_edit_vID;
            isLoopVertex[j] = all[start + j]->m_edit_source.vID != kInvalid;
        }
        std::vector<float> len(n, 0.0f);
        double sum = 0;
        for (std::size_t j = 0; j < n; ++j) {
            Vector3f a, b;
            E.GetVertex(ids[j], a);
            E.GetVertex(ids[(j + 1) % n], b);
            len[j] = (b - a).Length();
            sum += len[j];
        }
        const float threshold = n ? float(sum / double(n)) / 10 : 0.0f;
        for (std::size_t j = 0; j < n; ++j) {
            if (!(len[j] <= threshold))
                continue;
            const std::size_t m = (j + 1) % n;
            const unsigned d = ids[j], e = ids[m];
            bool keepJ = isLoopVertex[j] != 0, keepM = isLoopVertex[m] != 0;
            if (keepJ && keepM)
                keepJ = keepM = false;
            Vector3f remembered;
            if (keepJ)
                E.GetVertex(d, remembered);
            else if (keepM)
                E.GetVertex(e, remembered);
            const unsigned eID = E.FindEdge(d, e);
            if (eID == kInvalid || !E.CanCollapseEdge(eID, nullptr, false))
                continue;
            unsigned erased = kInvalid, kept = kInvalid;
            E.CollapseEdge(eID, &erased, &kept);
            if (!E.IsVertex(kept))
                continue; // the collapse did not happen: leave the ends as they are
            if (keepJ || keepM)
                E.SetVertex(kept, remembered);
            ids[j] = ids[m] = kept;
            if (keepJ)
                isLoopVertex[m] = 1;
            else if (keepM)
                isLoopVertex[j] = 1;
        }
        start = end;
    }
    ParallelUtils::EstimateNormals(&E);
    m_all_proj_bdry.clear();
}

void SetAllVertexWeights(VFTriangleMesh& mesh, float fValue)
{
    for (unsigned v = 0; v < mesh.GetMaxVertexID(); ++v)
        if (mesh.IsVertex(v)) {
            Color4f c = mesh.GetVertexColor(v);
            c.a = fValue;
            mesh.SetVertexColor(v, c);
        }
}

void SetBoundaryVertexWeights(VFTriangleMesh& mesh, float fValue)
{
    for (unsigned v = 0; v < mesh.GetMaxVertexID(); ++v)
        if (mesh.IsVertex(v) && mesh.IsBoundaryVertex(v)) {
            Color4f c = mesh.GetVertexColor(v);
            c.a = fValue;
            mesh.SetVertexColor(v, c);
        }
}

void SetBoundaryBandWeights(VFTriangleMesh& mesh, float fBandValue)
{
    std::vector<unsigned> ring;
    for (unsigned v = 0; v < mesh.GetMaxVertexID(); ++v) {
        if (!mesh.IsVertex(v) || !mesh.IsBoundaryVertex(v))
            continue;
        mesh.GetVtxOneRing(v, ring, false);
        for (unsigned n : ring) {
            Color4f c = mesh.GetVertexColor(n);
            c.a = fBandValue;
            mesh.SetVertexColor(n, c);
        }
    }
    SetBoundaryVertexWeights(mesh, 0.0f);
}

} // namespace gsk
