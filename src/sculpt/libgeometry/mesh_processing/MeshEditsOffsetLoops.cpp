// Offset edge loops on both sides of a closed vertex loop: every spoke that
// leaves the loop is split and its new vertex moved to a fixed distance
// from the loop vertex.
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/EdgeSplitInfo.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshEdits.h"

#include <cmath>

using namespace gsk;

namespace MeshEdits {

namespace {

struct Spoke
{
    unsigned vLoop;
    unsigned vOuter;
    unsigned vNew = IMesh::InvalidID;
    Vector3f vTarget;
};

} // namespace

bool InsertOffsetLoops(VFTriangleMesh& mesh, const std::vector<unsigned>& vLoop, float fOffset,
                       std::vector<unsigned>* pNewVertices, std::vector<unsigned>* pNewTriangles)
{
    const std::size_t n = vLoop.size();
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned eID = mesh.FindEdge(vLoop[i], vLoop[(i + 1) % n]);
        if (eID != IMesh::InvalidID && mesh.IsBoundaryEdge(eID)) {
            if (lgAssertReport("libgeometry/mesh_processing/MeshEdits", 652, "false"))
                lgRaiseDevelError();
            return false;
        }
    }

    // Every spoke is collected before the first split changes the rings.
    std::vector<Spoke> spokes;
    std::vector<unsigned> ring;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned v = vLoop[i], next = vLoop[(i + 1) % n], prev = vLoop[(i + n - 1) % n];
        ring.clear();
        mesh.GetVtxOneRing(v, ring, false);
        for (unsigned u : ring)
            if (u != next && u != prev)
                spokes.push_back(Spoke{v, u, IMesh::InvalidID, Vector3f(0, 0, 0)});
    }

    for (Spoke& s : spokes) {
        const Vector3f pv = mesh.GetVertexRecord(s.vLoop).vPosition;
        const Vector3f pu = mesh.GetVertexRecord(s.vOuter).vPosition;
        const Vector3f d = pu - pv;
        const float fLength = float(std::sqrt(double(d[0] * d[0] + d[1] * d[1] + d[2] * d[2])));
        EdgeSplitInfo info;
        // A spoke on the mesh border, or a chord already split from its other
        // end, cannot be split: it gets no new vertex and is skipped.
        if (!mesh.SplitEdge(s.vLoop, s.vOuter, &info, false))
            continue;
        s.vNew = info.vNew;
        if (pNewVertices)
            pNewVertices->push_back(info.vNew);
        if (pNewTriangles)
            pNewTriangles->insert(pNewTriangles->end(), info.newT.begin(), info.newT.end());
        s.vTarget = fLength > 1e-6f ? pv + d * (1.0f / fLength) * fOffset : pv;
    }
    // Targets are applied only now, so every split above saw unmoved ends.
    for (const Spoke& s : spokes)
        if (s.vNew != IMesh::InvalidID) {
            const Vector3f n = mesh.GetVertexRecord(s.vNew).vNormal;
            mesh.SetVertex(s.vNew, s.vTarget, &n);
        }
    return true;
}

} // namespace MeshEdits
