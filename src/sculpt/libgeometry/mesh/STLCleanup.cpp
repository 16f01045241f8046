#include "sculpt/libgeometry/mesh/STLCleanup.h"

#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/EdgeWelder.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace gsk {
namespace {

constexpr unsigned kInvalid = IMesh::InvalidID;
constexpr float kSamePosition = 1.1754944e-37f;

Vector3f PositionOf(const VFTriangleMesh& mesh, unsigned v)
{
    Vector3f p;
    mesh.GetVertex(v, p);
    return p;
}

void LoopBox(const VFTriangleMesh& mesh, const std::vector<unsigned>& vLoop, Vector3f& lo, Vector3f& hi)
{
    lo = Vector3f(FLT_MAX, FLT_MAX, FLT_MAX);
    hi = Vector3f(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (unsigned v : vLoop) {
        const Vector3f p = PositionOf(mesh, v);
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    }
}

// Two coincident loops of one surface, zipped edge by edge; the second
// loop runs against the first.
void WeldCoincidentLoops(VFTriangleMesh& mesh, const std::vector<unsigned>& vA, const std::vector<unsigned>& vB)
{
    EdgeWelder welder;
    welder.Initialize(&mesh, nullptr);
    welder.WeldLoops(vA, vB, false, false);
}

// The normal of a triangle on the mesh edge p-q, zero when there is none.
Vector3f EdgeNormal(const VFTriangleMesh& mesh, unsigned p, unsigned q)
{
    const unsigned e = mesh.FindEdge(p, q);
    if (e == kInvalid)
        return Vector3f(0, 0, 0);
    unsigned tris[2];
    mesh.GetEdgeTriPair(e, tris);
    return tris[0] == kInvalid ? Vector3f(0, 0, 0) : mesh.GetTriNormal(tris[0]);
}

} // namespace

bool IsTinyHole(const VFTriangleMesh& mesh, const std::vector<unsigned>& vLoop, double dTolerance)
{
    Vector3f lo, hi;
    LoopBox(mesh, vLoop, lo, hi);
    const Vector3d diagonal(double(hi[0]) - lo[0], double(hi[1]) - lo[1], double(hi[2]) - lo[2]);
    return diagonal.Length() < dTolerance;
}

bool IsColinearHole(const VFTriangleMesh& mesh, const std::vector<unsigned>& vLoop, double dTolerance)
{
    const std::size_t n = vLoop.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3f a = PositionOf(mesh, vLoop[i]), b = PositionOf(mesh, vLoop[(i + 1) % n]);
        Vector3f direction = b - a;
        const float length = direction.Length();
        if (!(length > dTolerance))
            continue;
        if (length > 1e-12f)
            direction = direction / length;
        for (unsigned v : vLoop) {
            const Vector3f d = PositionOf(mesh, v) - a;
            const Vector3f off = d - direction * d.Dot(direction);
            if (off.Length() > dTolerance)
                return false;
        }
        return true;
    }
    return true;
}

bool AreCoincidentLoops(const VFTriangleMesh& mesh, const std::vector<unsigned>& vA, const std::vector<unsigned>& vB)
{
    if (vA.size() != vB.size())
        return false;
    Vector3f loA, hiA, loB, hiB;
    LoopBox(mesh, vA, loA, hiA);
    LoopBox(mesh, vB, loB, hiB);
    const Vector3f centreA = (loA + hiA) * 0.5f, centreB = (loB + hiB) * 0.5f;
    if ((centreA - centreB).Length() > 1e-4f || ((hiA - loA) - (hiB - loB)).Length() > 1e-4f)
        return false;
    for (unsigned a : vA) {
        const Vector3f pa = PositionOf(mesh, a);
        bool bFound = false;
        for (unsigned b : vB)
            if ((PositionOf(mesh, b) - pa).Length() < kSamePosition) {
                bFound = true;
                break;
            }
        if (!bFound)
            return false;
    }
    return true;
}

void FillHoleWithCentroidFan(VFTriangleMesh& mesh, const std::vector<unsigned>& vLoop)
{
    Vector3f centroid(FLT_MAX, FLT_MAX, FLT_MAX);
    if (!vLoop.empty()) {
        centroid = Vector3f(0, 0, 0);
        for (unsigned v : vLoop)
            centroid = centroid + PositionOf(mesh, v);
        centroid = centroid / float(vLoop.size());
    }
    const unsigned c = mesh.AppendVertex(centroid);
    mesh.SetVertexColor(c, Color4f(1, 1, 1, 1));
    const std::size_t n = vLoop.size();
    for (std::size_t j = 0; j < n; ++j)
        mesh.AppendTriangle(vLoop[(j + 1) % n], vLoop[j], c);
}

void find_weld_pairs(const VFTriangleMesh& mesh, const std::vector<std::vector<unsigned>>& vLoops,
                     const std::vector<unsigned>& vGroup, std::vector<std::pair<unsigned, unsigned>>& vPairs)
{
    const std::size_t s = vGroup.size();
    std::vector<float> matrix(s * s, 0.0f);
    const auto entry = [&](std::size_t i, std::size_t j) -> float& { return matrix[i * s + j]; };
    for (std::size_t a = 0; a < s; ++a) {
        const std::vector<unsigned>& loopA = vLoops[vGroup[a]];
        const std::size_t m = loopA.size();
        if (m < 2)
            continue;
        std::size_t i = 0;
        while (i < m - 2 && (PositionOf(mesh, loopA[i + 1]) - PositionOf(mesh, loopA[i])).Length() < 1.1754944e-36f)
            ++i;
        const unsigned P = loopA[i], Q = loopA[(i + 1) % m];
        const Vector3f na = EdgeNormal(mesh, P, Q);
        const Vector3f pP = PositionOf(mesh, P), pQ = PositionOf(mesh, Q);
        for (std::size_t c = a + 1; c < s; ++c) {
            const std::vector<unsigned>& loopC = vLoops[vGroup[c]];
            const std::size_t mc = loopC.size();
            for (std::size_t k = 0; k < mc; ++k) {
                const unsigned v = loopC[k], previous = loopC[(k + mc - 1) % mc];
                if ((PositionOf(mesh, v) - pP).Length() < kSamePosition &&
                    (PositionOf(mesh, previous) - pQ).Length() < kSamePosition) {
                    if (EdgeNormal(mesh, previous, v).Dot(na) >= -0.9999f)
                        entry(a, c) = entry(c, a) = 1.0f;
                    break;
                }
            }
        }
    }
    std::vector<bool> paired(s, false);
    std::size_t nPaired = 0;
    bool bProgress = true;
    while (bProgress && nPaired < s) {
        bProgress = false;
        for (std::size_t i = 0; i < s; ++i) {
            if (paired[i])
                continue;
            float sum = 0;
            for (std::size_t k = 0; k < s; ++k)
                sum += entry(i, k) * entry(i, k);
            if (sum != 1.0f)
                continue;
            for (std::size_t k = 0; k < s; ++k)
                if (!paired[k] && entry(i, k) != 0) {
                    vPairs.emplace_back(vGroup[i], vGroup[k]);
                    paired[i] = paired[k] = true;
                    nPaired += 2;
                    entry(i, k) = entry(k, i) = 0;
                    DebugPrintf("[find_weld_pairs] matched %d and %d\n", int(i), int(k));
                    bProgress = true;
                    break;
                }
        }
    }
}

void CleanupSTL(VFTriangleMesh& mesh)
{
    Box3f bounds;
    mesh.GetBounds(bounds);
    std::vector<std::vector<unsigned>> loops;
    MeshUtils::FindBoundaryLoops(mesh, loops);
    DebugPrintf("    [CleanupSTL] found %d holes\n", int(loops.size()));
    for (std::size_t i = 0; i < loops.size(); ++i)
        DebugPrintf("        Hole %3d - size %d\n", int(i), int(loops[i].size()));
    std::vector<bool> done(loops.size(), false);

    for (std::size_t i = 0; i < loops.size(); ++i)
        if (loops[i].size() == 3) {
            mesh.AppendTriangle(loops[i][2], loops[i][1], loops[i][0]);
            DebugPrintf("    [CleanupSTL] filled trivial 3-vertex hole %d\n", int(i));
            done[i] = true;
        }

    const Vector3f extent(bounds.Max[0] - bounds.Min[0], bounds.Max[1] - bounds.Min[1],
                          bounds.Max[2] - bounds.Min[2]);
    const double tolerance = 1e-4 * double(extent.Length());

    for (std::size_t i = 0; i < loops.size(); ++i)
        if (!done[i] && IsTinyHole(mesh, loops[i], tolerance)) {
            DebugPrintf("    [CleanupSTL] filled tiny hole %d\n", int(i));
            FillHoleWithCentroidFan(mesh, loops[i]);
            done[i] = true;
        }
    for (std::size_t i = 0; i < loops.size(); ++i)
        if (!done[i] && IsColinearHole(mesh, loops[i], tolerance)) {
            DebugPrintf("    [CleanupSTL] filled colinear hole %d\n", int(i));
            FillHoleWithCentroidFan(mesh, loops[i]);
            done[i] = true;
        }

    for (std::size_t j = 0; j < loops.size(); ++j) {
        if (done[j])
            continue;
        std::vector<unsigned> group{unsigned(j)};
        for (std::size_t k = 0; k < loops.size(); ++k)
            if (k != j && !done[k] && AreCoincidentLoops(mesh, loops[j], loops[k]))
                group.push_back(unsigned(k));
        if (group.size() == 2) {
            WeldCoincidentLoops(mesh, loops[group[0]], loops[group[1]]);
        } else if (group.size() == 4) {
            std::vector<std::pair<unsigned, unsigned>> pairs;
            find_weld_pairs(mesh, loops, group, pairs);
            for (const auto& pair : pairs) {
                DebugPrintf("    [CleanupSTL] welding holes %d and %d\n", int(pair.first), int(pair.second));
                WeldCoincidentLoops(mesh, loops[pair.first], loops[pair.second]);
            }
        } else {
            DebugPrintf("Found %d coincident loops - now what?\n", int(group.size()));
        }
        for (unsigned g : group)
            done[g] = true;
    }
}

} // namespace gsk
