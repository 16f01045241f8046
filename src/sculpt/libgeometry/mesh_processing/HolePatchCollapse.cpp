// Curvature-ordered vertex removal and short-edge collapses of hole patches.

#include "sculpt/libgeometry/mesh_processing/HolePatchCollapse.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/EdgeFlipOptimizer.h"
#include "sculpt/libgeometry/mesh_processing/HoleFillVectors.h"
#include "sculpt/libgeometry/mesh_processing/SimpleHoleFiller.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <set>
#include <utility>

namespace gsk {
namespace HolePatch {
namespace {

using HoleFillVectors::FastNormalise;
using HoleFillVectors::Normalised;
using HoleFillVectors::PositionOf;

constexpr unsigned kInvalid = IMesh::InvalidID;
constexpr int kMaxFlattenPasses = 25;
const float kEps = std::ldexp(1.0f, -23);
const float kPi = 4.0f * std::atan(1.0f);

// acos by a seven-term polynomial, used over the whole range without the
// symmetry step.
float ApproxAcos(float x)
{
    const float p = 1.5707963f + x * (-0.2145988f + x * (0.08897899f + x * (-0.050174303f +
                    x * (0.03089188f + x * (-0.017088126f + x * (0.00667009f + x * -0.0012624911f))))));
    return std::sqrt(std::max(0.0f, 1.0f - x)) * p;
}

void BuildTriangleNormals(const VFTriangleMesh& mesh, std::vector<Vector3f>& vNormals)
{
    vNormals.assign(mesh.GetMaxTriangleID(), Vector3f(0, 0, 0));
    for (unsigned t : mesh.Triangles())
        vNormals[t] = mesh.GetTriNormal(t);
}

Vector3f NormalAt(std::vector<Vector3f>& vNormals, const VFTriangleMesh& mesh, unsigned t)
{
    if (t >= vNormals.size())
        vNormals.resize(std::size_t(t) + 1, Vector3f(0, 0, 0));
    if (vNormals[t] == Vector3f(0, 0, 0) && mesh.IsTriangle(t))
        vNormals[t] = mesh.GetTriNormal(t);
    return vNormals[t];
}

// Ray from P along r against triangle (a, b, c), single precision.
bool RayHitsTriangle(const Vector3f& P, const Vector3f& r, const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    const Vector3f e1 = b - a, e2 = c - a;
    const Vector3f h = r.Cross(e2);
    const float det = e1.Dot(h);
    if (std::fabs(det) < 1e-12f)
        return false;
    const float inv = 1.0f / det;
    const Vector3f s = P - a;
    const float u = s.Dot(h) * inv;
    if (u < 0 || u > 1)
        return false;
    const Vector3f q = s.Cross(e1);
    const float v = r.Dot(q) * inv;
    if (v < 0 || u + v > 1)
        return false;
    return e2.Dot(q) * inv >= 0;
}

// Appends new triangles (a duplicate of an existing one removes that one
// instead), keeping their normals in the table.
void AppendTriangles(VFTriangleMesh& mesh, const std::vector<std::array<unsigned, 3>>& vNew,
                     std::vector<Vector3f>& vTriangleNormals)
{
    for (const auto& t : vNew) {
        const unsigned tDup = mesh.FindTriangle(t[0], t[1], t[2]);
        if (tDup != kInvalid) {
            mesh.RemoveTriangle(tDup);
            continue;
        }
        const unsigned tID = mesh.AppendTriangle(t[0], t[1], t[2]);
        if (tID == kInvalid)
            continue;
        if (vTriangleNormals.size() <= tID)
            vTriangleNormals.resize(std::size_t(tID) + 1, Vector3f(0, 0, 0));
        vTriangleNormals[tID] = mesh.GetTriNormal(tID);
    }
}

} // namespace

bool OrderedOneRing(const VFTriangleMesh& mesh, unsigned vID, std::vector<unsigned>* pRing,
                    std::vector<unsigned>* pEdges, std::vector<unsigned>* pTriangles)
{
    if (!mesh.IsVertex(vID))
        return false;
    IMesh::VertexIteration it;
    it.vID = vID;
    mesh.BeginVtxEdges(it);
    const unsigned e0 = mesh.NextVtxEdge(it);
    if (e0 == kInvalid || mesh.IsNonManifold(e0))
        return false;
    unsigned ev[2], et[2];
    mesh.GetEdge(e0, ev, et);
    if (et[0] == kInvalid || et[1] == kInvalid)
        return false;
    const unsigned r0 = ev[0] == vID ? ev[1] : ev[0];
    unsigned cur = mesh.HasDirectedEdge(et[0], vID, r0) ? et[0] : et[1];
    const unsigned stop = cur == et[0] ? et[1] : et[0];
    std::vector<unsigned> vRing{r0}, vEdges{e0}, vTris;
    const unsigned nLimit = mesh.GetTriangleCount(vID) + 1;
    unsigned prev = r0;
    while (true) {
        vTris.push_back(cur);
        if (cur == stop)
            break;
        if (vTris.size() > nLimit)
            return false;
        const unsigned next = mesh.GetOtherVertex(cur, vID, prev);
        const unsigned e = mesh.FindEdge(vID, next);
        if (e == kInvalid || mesh.IsNonManifold(e))
            return false;
        unsigned tris[2];
        mesh.GetEdgeTriPair(e, tris);
        const unsigned across = tris[0] == cur ? tris[1] : tris[0];
        if (across == kInvalid)
            return false;
        vRing.push_back(next);
        vEdges.push_back(e);
        prev = next;
        cur = across;
    }
    if (pRing)
        *pRing = std::move(vRing);
    if (pEdges)
        *pEdges = std::move(vEdges);
    if (pTriangles)
        *pTriangles = std::move(vTris);
    return true;
}

float VertexCollapsePriority(const VFTriangleMesh& mesh, const std::vector<Vector3f>& vTriangleNormals, unsigned vID,
                             float& fT)
{
    std::vector<unsigned> vEdges;
    mesh.GetVtxEdges(vID, vEdges, false);
    float c = 2.0f, sum = 0.0f;
    const auto normalOf = [&](unsigned t) {
        return t < vTriangleNormals.size() && vTriangleNormals[t] != Vector3f(0, 0, 0) ? vTriangleNormals[t]
                                                                                      : mesh.GetTriNormal(t);
    };
    for (unsigned e : vEdges) {
        unsigned ev[2], et[2];
        mesh.GetEdge(e, ev, et);
        const Vector3f pa = PositionOf(mesh, ev[0]), pb = PositionOf(mesh, ev[1]);
        fT = std::max(fT, (pb - pa).SquaredLength());
        if (et[0] == kInvalid || et[1] == kInvalid)
            continue;
        const Vector3f n1 = normalOf(et[0]), n2 = normalOf(et[1]);
        const float d = n1.Dot(n2);
        c = std::min(c, d);
        // The edge as it runs in the first triangle's winding.
        const Vector3f edge = mesh.HasDirectedEdge(et[0], ev[0], ev[1]) ? pb - pa : pa - pb;
        float angle = ApproxAcos(std::clamp(d, -1.0f, 1.0f));
        if (n1.Cross(n2).Dot(edge) < 0)
            angle = -angle;
        sum += angle;
    }
    const float k = float(vEdges.size());
    const float e = k > 0 ? std::fabs(sum / k) / kPi : 0.0f;
    float priority = std::floor(100.0f * c + 0.5f) + k / 100.0f;
    if (e > 1.0f / 3.0f)
        priority -= 100.0f * std::floor(100.0f * e + 0.5f);
    if (vEdges.size() == 3)
        priority -= 30000.0f;
    return priority;
}

bool EarPriority(const VFTriangleMesh& mesh, unsigned a, const std::vector<unsigned>& vRing, const Vector3f& P,
                 float& fPriority)
{
    const std::size_t n = vRing.size();
    const std::size_t ia = std::size_t(std::find(vRing.begin(), vRing.end(), a) - vRing.begin());
    if (ia >= n || n < 3)
        return false;
    const unsigned b = vRing[(ia + n - 1) % n], c = vRing[(ia + 1) % n];
    const Vector3f pa = PositionOf(mesh, a), pb = PositionOf(mesh, b), pc = PositionOf(mesh, c);
    const Vector3f nb = Normalised((pa - pb).Cross(P - pb));
    const Vector3f nc = Normalised((pc - pa).Cross(P - pa));
    const float priority = nb.Dot(nc);
    if (std::fabs(1.0f - priority) < kEps)
        return false;
    for (unsigned q : vRing) {
        if (q == a || q == b || q == c)
            continue;
        const Vector3f pq = PositionOf(mesh, q);
        const Vector3f r = FastNormalise(pq - P);
        if (priority + 1.0f < kEps) {
            if (std::fabs(r.Dot(nb)) > kEps)
                continue;
            const Vector3f W = (pa - pb).Cross(pq - pb);
            if ((pc - pa).Cross(pq - pa).Dot(W) >= kEps && (pb - pc).Cross(pq - pc).Dot(W) >= kEps)
                return false;
        } else if (RayHitsTriangle(P, r, pb, pa, pc)) {
            return false;
        }
    }
    fPriority = priority;
    return true;
}

bool RemoveVertexAndRetriangulate(VFTriangleMesh& mesh, unsigned vID, std::vector<Vector3f>& vTriangleNormals,
                                  const std::vector<Vector3f>* pNormals)
{
    std::vector<unsigned> vRing;
    if (!OrderedOneRing(mesh, vID, &vRing, nullptr, nullptr))
        return false;
    if (pNormals) {
        const bool bNearBoundary =
            std::any_of(vRing.begin(), vRing.end(), [&](unsigned r) { return mesh.IsBoundaryVertex(r); });
        if (bNearBoundary) {
            if (!SimpleHoleFiller::MinimaxTriangulate(mesh, vRing, *pNormals, &vTriangleNormals))
                return false;
            mesh.RemoveVertex(vID);
            return true;
        }
    }
    if (vRing.size() < 3)
        return false;
    const Vector3f P = PositionOf(mesh, vID);
    // Ears in ascending priority, failed ones last with priority 2.
    std::vector<std::pair<unsigned, float>> vEars;
    auto place = [&](unsigned v, float f) {
        const auto at = std::upper_bound(vEars.begin(), vEars.end(), f,
                                         [](float x, const std::pair<unsigned, float>& e) { return x < e.second; });
        vEars.insert(at, {v, f});
    };
    for (unsigned r : vRing) {
        float f = 2.0f;
        if (!EarPriority(mesh, r, vRing, P, f))
            f = 2.0f;
        place(r, f);
    }
    std::vector<std::array<unsigned, 3>> vNew;
    std::vector<unsigned> vExisting;
    std::vector<unsigned> ring = vRing;
    while (ring.size() > 2) {
        const unsigned l = vEars.front().first;
        vEars.erase(vEars.begin());
        const std::size_t il = std::size_t(std::find(ring.begin(), ring.end(), l) - ring.begin());
        const std::size_t n = ring.size();
        const unsigned u = ring[(il + n - 1) % n], w = ring[(il + 1) % n];
        const unsigned tExisting = mesh.FindTriangle(u, l, w);
        if (n > 3 && mesh.FindEdge(u, w) != kInvalid) {
            if (tExisting == kInvalid)
                return false;
            vExisting.push_back(tExisting);
        } else if (tExisting == kInvalid) {
            vNew.push_back({u, l, w});
        } else {
            vExisting.push_back(tExisting);
        }
        ring.erase(ring.begin() + std::ptrdiff_t(il));
        for (unsigned x : {u, w}) {
            float f;
            if (!EarPriority(mesh, x, ring, P, f))
                continue;
            const auto it = std::find_if(vEars.begin(), vEars.end(), [&](const auto& e) { return e.first == x; });
            if (it != vEars.end())
                vEars.erase(it);
            place(x, f);
        }
    }
    AppendTriangles(mesh, vNew, vTriangleNormals);
    for (unsigned t : vExisting)
        if (mesh.IsTriangle(t))
            mesh.RemoveTriangle(t);
    mesh.RemoveVertex(vID);
    return true;
}

bool CurvatureOrderedCollapsePass(VFTriangleMesh& mesh, float& fT, std::vector<float>& vPriorities,
                                  const std::vector<Vector3f>* pNormals)
{
    std::vector<Vector3f> vTriangleNormals;
    BuildTriangleNormals(mesh, vTriangleNormals);
    fT = 0;
    vPriorities.assign(mesh.GetMaxVertexID(), 0.0f);
    std::set<std::pair<float, unsigned>> queue;
    for (unsigned v : mesh.Vertices())
        if (!mesh.IsBoundaryVertex(v)) {
            vPriorities[v] = VertexCollapsePriority(mesh, vTriangleNormals, v, fT);
            queue.insert({vPriorities[v], v});
        }
    const float fT0 = fT;
    bool bRemoved = false;
    std::vector<unsigned> vRing;
    while (!queue.empty() && 9.0f * fT0 > fT) {
        const unsigned v = queue.begin()->second;
        queue.erase(queue.begin());
        if (!mesh.IsVertex(v))
            continue;
        vRing.clear();
        mesh.GetVtxOneRing(v, vRing);
        if (!RemoveVertexAndRetriangulate(mesh, v, vTriangleNormals, pNormals))
            continue;
        bRemoved = true;
        for (unsigned r : vRing) {
            if (!mesh.IsVertex(r) || mesh.IsBoundaryVertex(r))
                continue;
            if (r >= vPriorities.size())
                vPriorities.resize(std::size_t(r) + 1, 0.0f);
            queue.erase({vPriorities[r], r});
            vPriorities[r] = VertexCollapsePriority(mesh, vTriangleNormals, r, fT);
            queue.insert({vPriorities[r], r});
        }
    }
    return bRemoved;
}

bool CollapseShortInteriorEdges(VFTriangleMesh& mesh, float fT)
{
    const unsigned nMax = mesh.GetMaxVertexID();
    // 0 boundary, 1 next to the boundary, 2 further in.
    std::vector<unsigned char> vClass(nMax, 2);
    std::vector<unsigned> vNearest(nMax, kInvalid);
    std::vector<float> vLength(nMax, 0.0f);
    std::set<std::pair<float, unsigned>> queue;
    std::vector<unsigned> vRing;
    for (unsigned v : mesh.Vertices())
        if (mesh.IsBoundaryVertex(v))
            vClass[v] = 0;
    auto shortest = [&](unsigned v) {
        vRing.clear();
        mesh.GetVtxOneRing(v, vRing);
        float best = 3.4e38f;
        unsigned who = kInvalid;
        for (unsigned r : vRing) {
            const float d = (PositionOf(mesh, r) - PositionOf(mesh, v)).SquaredLength();
            if (d < best) {
                best = d;
                who = r;
            }
        }
        return std::make_pair(who, best);
    };
    auto enqueue = [&](unsigned v, unsigned who, float len) {
        if (vNearest[v] != kInvalid)
            queue.erase({vLength[v], v});
        vNearest[v] = who;
        vLength[v] = len;
        if (who != kInvalid)
            queue.insert({len, v});
    };
    for (unsigned v : mesh.Vertices()) {
        if (vClass[v] == 0)
            continue;
        vRing.clear();
        mesh.GetVtxOneRing(v, vRing);
        if (std::any_of(vRing.begin(), vRing.end(), [&](unsigned r) { return vClass[r] == 0; })) {
            vClass[v] = 1;
            continue;
        }
        const auto [who, len] = shortest(v);
        enqueue(v, who, len);
    }
    bool bCollapsed = false;
    while (!queue.empty()) {
        const auto [len, v] = *queue.begin();
        if (len > fT)
            break;
        queue.erase(queue.begin());
        const unsigned u = vNearest[v];
        vNearest[v] = kInvalid;
        if (!mesh.IsVertex(v) || !mesh.IsVertex(u) || (vClass[v] != 2 && vClass[u] != 2))
            continue;
        const unsigned e = mesh.FindEdge(v, u);
        if (e == kInvalid || !mesh.CanCollapseEdge(e, nullptr, false))
            continue;
        unsigned removed = kInvalid, kept = kInvalid;
        mesh.CollapseEdge(e, &removed, &kept);
        if (kept == kInvalid)
            continue;
        bCollapsed = true;
        for (unsigned x : {u, v})
            if (x < nMax && vNearest[x] != kInvalid) {
                queue.erase({vLength[x], x});
                vNearest[x] = kInvalid;
            }
        std::vector<unsigned> vNbrs;
        mesh.GetVtxOneRing(kept, vNbrs);
        const Vector3f pk = PositionOf(mesh, kept);
        for (unsigned r : vNbrs) {
            if (r >= nMax)
                continue;
            if (vClass[r] == 0)
                vClass[kept] = 1;
            if (vNearest[r] == kInvalid)
                continue;
            if (vNearest[r] == v || vNearest[r] == u) {
                const auto [who, l] = shortest(r);
                enqueue(r, who, l);
            } else {
                const float d = (PositionOf(mesh, r) - pk).SquaredLength();
                if (d < vLength[r])
                    enqueue(r, kept, d);
            }
        }
        const auto [who, l] = shortest(kept);
        enqueue(kept, who, l);
    }
    return bCollapsed;
}

bool CollapseToNearestNeighbour(VFTriangleMesh& mesh, const std::vector<unsigned>& vVertices, bool& bChanged)
{
    bChanged = false;
    std::vector<unsigned> vRing;
    for (unsigned v : vVertices) {
        if (!mesh.IsVertex(v))
            continue;
        vRing.clear();
        mesh.GetVtxOneRing(v, vRing);
        const Vector3f p = PositionOf(mesh, v);
        float best = 3.4e38f;
        unsigned who = kInvalid;
        for (unsigned r : vRing) {
            const float d = (PositionOf(mesh, r) - p).SquaredLength();
            if (d < best) {
                best = d;
                who = r;
            }
        }
        const unsigned e = who == kInvalid ? kInvalid : mesh.FindEdge(v, who);
        if (e == kInvalid || !mesh.CanCollapseEdge(e, nullptr, false))
            continue;
        unsigned removed = kInvalid, kept = kInvalid;
        mesh.CollapseEdge(e, &removed, &kept);
        bChanged = bChanged || kept != kInvalid;
    }
    return vVertices.empty() || bChanged;
}

void CollapsePatch(VFTriangleMesh& mesh, const std::vector<Vector3f>* pNormals, bool bFast)
{
    if (!bFast) {
        float fT = 0;
        std::vector<float> vPriorities;
        while (CurvatureOrderedCollapsePass(mesh, fT, vPriorities, pNormals))
            CollapseShortInteriorEdges(mesh, fT);
    }
    std::vector<unsigned> vInterior;
    while (true) {
        vInterior.clear();
        for (unsigned v : mesh.Vertices())
            if (!mesh.IsBoundaryVertex(v))
                vInterior.push_back(v);
        bool bChanged = false;
        CollapseToNearestNeighbour(mesh, vInterior, bChanged);
        if (!bChanged)
            break;
        SimpleHoleFiller::FlattenFlipPass(mesh, nullptr);
    }
    for (int i = 0; i < kMaxFlattenPasses && SimpleHoleFiller::FlattenFlipPass(mesh, nullptr); ++i) {
    }
    EdgeFlipOptimizer(&mesh).Run();
    for (int i = 0; i < kMaxFlattenPasses && SimpleHoleFiller::FlattenFlipPass(mesh, nullptr); ++i) {
    }
}

} // namespace HolePatch
} // namespace gsk
