// Continuation polygonizer for implicit surfaces (J. Bloomenthal, "An
// implicit surface polygonizer", Graphics Gems IV, 1994): from a cube that
// the surface crosses, the surface is tracked from cube to neighbouring cube
// across the faces that it crosses; each visited cube is triangulated from
// a 256-entry table, vertices are placed on cube edges by false position.
// Start cubes come from the function's seed points, each reached by a walk
// along the gradient; the lattice is confined to index bounds.
//
// The table is built from the corner signs alone: on every face the
// sign-change edges are joined in pairs (on a face with alternating corners
// the two edges around each positive corner), which joins every
// sign-change edge of the cube into cycles; each cycle is wound so that its
// normal points towards the negative corners. A face is seen the same way
// from both cubes that share it, so neighbouring polygons meet exactly.

#include "sculpt/libgeometry/image/ImplicitPolygonizer.h"

#include "sculpt/libgeometry/base/ProgressMonitor.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/ImplicitFunction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <tuple>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace gsk {
namespace {

// Corner n is (x, y, z) = (bit 2, bit 1, bit 0): L/R, B/T, N/F.
enum Face { L = 0, R = 1, B = 2, T = 3, N = 4, F = 5 };
// Edges LB, LT, LN, LF, RB, RT, RN, RF, BN, BF, TN, TF: end corners.
constexpr int kEdgeCorners[12][2] = {{0, 1}, {2, 3}, {0, 2}, {1, 3}, {4, 5}, {6, 7},
                                     {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
// Corners of each face in cyclic order around it.
constexpr int kFaceCorners[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                    {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};

int EdgeBetween(int a, int b)
{
    for (int e = 0; e < 12; ++e)
        if ((kEdgeCorners[e][0] == a && kEdgeCorners[e][1] == b) || (kEdgeCorners[e][0] == b && kEdgeCorners[e][1] == a))
            return e;
    return -1;
}

Vector3f CornerOffset(int n)
{
    return Vector3f(float((n >> 2) & 1), float((n >> 1) & 1), float(n & 1));
}

using CubeTable = std::array<std::vector<std::vector<int>>, 256>;

CubeTable BuildCubeTable()
{
    CubeTable table;
    for (int config = 0; config < 256; ++config) {
        auto positive = [config](int c) { return ((config >> c) & 1) != 0; };
        auto crossed = [&](int e) { return positive(kEdgeCorners[e][0]) != positive(kEdgeCorners[e][1]); };
        std::vector<std::vector<int>> links(12);
        for (const auto& face : kFaceCorners) {
            int edges[4];
            for (int i = 0; i < 4; ++i)
                edges[i] = EdgeBetween(face[i], face[(i + 1) % 4]);
            std::vector<int> cut;
            for (int e : edges)
                if (crossed(e))
                    cut.push_back(e);
            if (cut.size() == 2) {
                links[cut[0]].push_back(cut[1]);
                links[cut[1]].push_back(cut[0]);
            } else if (cut.size() == 4) {
                // Alternating corners: cut off each positive corner.
                for (int i = 0; i < 4; ++i)
                    if (positive(face[i])) {
                        const int a = edges[(i + 3) % 4], b = edges[i];
                        links[a].push_back(b);
                        links[b].push_back(a);
                    }
            }
        }
        std::vector<bool> done(12, false);
        for (int start = 0; start < 12; ++start) {
            if (!crossed(start) || done[start])
                continue;
            std::vector<int> cycle{start};
            done[start] = true;
            int prev = -1, cur = start;
            for (;;) {
                const int next = links[cur][0] != prev ? links[cur][0] : links[cur][1];
                if (next == start)
                    break;
                cycle.push_back(next);
                done[next] = true;
                prev = cur;
                cur = next;
            }
            // Newell normal of the edge midpoints against the direction
            // from a positive corner to its negative neighbour.
            Vector3f normal(0, 0, 0);
            for (std::size_t i = 0; i < cycle.size(); ++i) {
                const int ea = cycle[i], eb = cycle[(i + 1) % cycle.size()];
                const Vector3f a = (CornerOffset(kEdgeCorners[ea][0]) + CornerOffset(kEdgeCorners[ea][1])) * 0.5f;
                const Vector3f b = (CornerOffset(kEdgeCorners[eb][0]) + CornerOffset(kEdgeCorners[eb][1])) * 0.5f;
                normal += a.Cross(b);
            }
            const int c0 = kEdgeCorners[start][0], c1 = kEdgeCorners[start][1];
            const Vector3f toNegative =
                positive(c0) ? CornerOffset(c1) - CornerOffset(c0) : CornerOffset(c0) - CornerOffset(c1);
            if (normal.Dot(toNegative) < 0)
                std::reverse(cycle.begin(), cycle.end());
            table[config].push_back(cycle);
        }
    }
    return table;
}

const CubeTable& GetCubeTable()
{
    static const CubeTable table = BuildCubeTable();
    return table;
}

std::uint64_t Key(int i, int j, int k)
{
    return (std::uint64_t(std::uint32_t(i) & 0x1FFFFF) << 42) | (std::uint64_t(std::uint32_t(j) & 0x1FFFFF) << 21) |
           std::uint64_t(std::uint32_t(k) & 0x1FFFFF);
}

struct Corner
{
    int i, j, k;
    Vector3f p;
    float value;
};

struct Cube
{
    int i, j, k;
    const Corner* corners[8];
};

struct Seed
{
    Vector3f p;
    bool used = false;
};

int RoundHalfAway(float x)
{
    return int(x < 0 ? std::ceil(x - 0.5f) : std::floor(x + 0.5f));
}

} // namespace

struct Polygonizer
{
    ImplicitPolygonizer* pOwner = nullptr;
    bool bComputeNormals = false;
    bool bFlipOrientation = false;
    float fCubeSize = 0;
    int nMin[3] = {0, 0, 0};
    int nMax[3] = {0, 0, 0};
    int nConvergeIterations = 10;
    int nCubeCount = 0;
    Vector3f vCentre{0, 0, 0};
    std::vector<Seed> seeds;
    std::vector<Cube> stack;
    std::unordered_set<std::uint64_t> visited;
    std::unordered_map<std::uint64_t, Corner*> corners;
    std::vector<std::unique_ptr<Corner>> cornerStore;
    std::unordered_map<std::uint64_t, std::vector<std::pair<std::uint64_t, unsigned>>> edges;

    ImplicitFunction& Function() const { return *pOwner->m_pFunction; }
    float Value(const Vector3f& p) const { return Function().Value(p) - Function().m_fIsoValue; }
    bool InBounds(int i, int j, int k) const
    {
        return i >= nMin[0] && i <= nMax[0] && j >= nMin[1] && j <= nMax[1] && k >= nMin[2] && k <= nMax[2];
    }
    int CubeIndex(float coordinate, int axis) const { return RoundHalfAway((coordinate - vCentre[axis]) / fCubeSize); }

    void Clear()
    {
        stack.clear();
        visited.clear();
        corners.clear();
        cornerStore.clear();
        edges.clear();
    }

    const Corner* GetCorner(int i, int j, int k)
    {
        const std::uint64_t key = Key(i, j, k);
        const auto it = corners.find(key);
        if (it != corners.end())
            return it->second;
        auto corner = std::make_unique<Corner>();
        corner->i = i;
        corner->j = j;
        corner->k = k;
        corner->p = vCentre + Vector3f(float(i) - 0.5f, float(j) - 0.5f, float(k) - 0.5f) * fCubeSize;
        corner->value = Value(corner->p);
        Corner* raw = corner.get();
        cornerStore.push_back(std::move(corner));
        corners.emplace(key, raw);
        return raw;
    }

    // False position between two points of opposite sign.
    Vector3f Converge(Vector3f p1, float v1, Vector3f p2, float v2) const
    {
        Vector3f P = p1, Q = p2;
        float vP = v1, vQ = v2;
        if (v2 > v1) {
            std::swap(P, Q);
            std::swap(vP, vQ);
        }
        float t = vP == vQ ? 0.5f : -vQ / (vP - vQ);
        Vector3f X = Q * (1 - t) + P * t;
        int nEstimates = 1;
        float v = 1;
        while (nEstimates < nConvergeIterations && std::fabs(v) > 1e-5f) {
            v = Value(X);
            if (v > 0) {
                P = X;
                vP = v;
            } else {
                Q = X;
                vQ = v;
            }
            t = vP == vQ ? 0.5f : -vQ / (vP - vQ);
            X = Q * (1 - t) + P * t;
            ++nEstimates;
        }
        return X;
    }

    unsigned VertexOnEdge(const Corner* a, const Corner* b)
    {
        if (std::make_tuple(b->i, b->j, b->k) < std::make_tuple(a->i, a->j, a->k))
            std::swap(a, b);
        const std::uint64_t ka = Key(a->i, a->j, a->k), kb = Key(b->i, b->j, b->k);
        auto& bucket = edges[ka];
        for (const auto& entry : bucket)
            if (entry.first == kb)
                return entry.second;
        const Vector3f p = Converge(a->p, a->value, b->p, b->value);
        const unsigned vID = pOwner->m_pMesh->AppendVertex(p);
        bucket.emplace_back(kb, vID);
        return vID;
    }

    void Triangulate(const Cube& cube)
    {
        int config = 0;
        for (int n = 0; n < 8; ++n)
            if (cube.corners[n]->value > 0)
                config |= 1 << n;
        for (const auto& polygon : GetCubeTable()[config]) {
            unsigned a = 0, b = 0;
            for (std::size_t m = 0; m < polygon.size(); ++m) {
                const int e = polygon[m];
                const unsigned c = VertexOnEdge(cube.corners[kEdgeCorners[e][0]], cube.corners[kEdgeCorners[e][1]]);
                if (m == 0)
                    a = c;
                else if (m == 1)
                    b = c;
                else {
                    if (bFlipOrientation)
                        pOwner->m_pMesh->AppendTriangle(a, b, c);
                    else
                        pOwner->m_pMesh->AppendTriangle(a, c, b);
                    b = c;
                }
            }
        }
    }

    // Pushes the neighbour across a face when the surface crosses it.
    void TestFace(int i, int j, int k, const Cube& old, int face, int bit, const int (&shared)[4])
    {
        bool bAnyPositive = false, bAllPositive = true;
        for (int n : shared) {
            const bool bPositive = old.corners[n]->value > 0;
            bAnyPositive |= bPositive;
            bAllPositive &= bPositive;
        }
        (void)face;
        if (bAllPositive || !bAnyPositive || !InBounds(i, j, k) || !visited.insert(Key(i, j, k)).second)
            return;
        Cube cube{i, j, k, {}};
        for (int n : shared)
            cube.corners[n ^ (1 << bit)] = old.corners[n];
        for (int n = 0; n < 8; ++n)
            if (cube.corners[n] == nullptr)
                cube.corners[n] = GetCorner(i + ((n >> 2) & 1), j + ((n >> 1) & 1), k + (n & 1));
        stack.push_back(cube);
        ++nCubeCount;
    }

    bool Bracket(Seed& seed, Vector3f& vNeg, Vector3f& vPos, float& fNeg, float& fPos) const
    {
        const float h = fCubeSize / 1.1f;
        auto unit = [](Vector3f g) {
            const float l = g.Length();
            return l > 1e-6f ? g / l : Vector3f(0, 0, 0);
        };
        Vector3f g;
        float vS = 0;
        Function().OffsetValueAndGradient(seed.p, g, vS);
        const float sigma = vS < 0 ? 1.0f : -1.0f;
        Vector3f X = seed.p + unit(g) * (sigma * h);
        float v = 0;
        Function().OffsetValueAndGradient(X, g, v);
        for (int step = 0; step < 9 && v * sigma < 0; ++step) {
            X = X + unit(g) * (sigma * h);
            Function().OffsetValueAndGradient(X, g, v);
        }
        if (v * sigma < 0)
            return false;
        if (sigma > 0) {
            vNeg = seed.p;
            fNeg = vS;
            vPos = X;
            fPos = v;
        } else {
            vNeg = X;
            fNeg = v;
            vPos = seed.p;
            fPos = vS;
        }
        return fNeg < 0 && fPos > 0;
    }
};

int nextcwedge(int nEdge, int nFace)
{
    // The edge after nEdge around the face, in the face's corner order;
    // -1 when the edge is not on the face.
    if (nFace < 0 || nFace > 5)
        return -1;
    const int* corners = kFaceCorners[nFace];
    for (int i = 0; i < 4; ++i)
        if (EdgeBetween(corners[i], corners[(i + 1) % 4]) == nEdge)
            return EdgeBetween(corners[(i + 1) % 4], corners[(i + 2) % 4]);
    return -1;
}

Polygonizer* create_polygonizer(ImplicitPolygonizer* pOwner, const Box3f& bounds, int nResolution, int nIterations)
{
    Polygonizer* p = new (std::nothrow) Polygonizer;
    if (p == nullptr) {
        std::perror("create_polygonizer:: allocating polygonizer: ");
        return nullptr;
    }
    p->pOwner = pOwner;
    float extent[3];
    for (int a = 0; a < 3; ++a) {
        p->vCentre[a] = 0.5f * (bounds.Min[a] + bounds.Max[a]);
        extent[a] = bounds.Max[a] - bounds.Min[a];
    }
    p->fCubeSize = (extent[1] / float(nResolution) + extent[0] / float(nResolution) + extent[2] / float(nResolution)) / 3;
    for (int a = 0; a < 3; ++a) {
        const int h = int(extent[a] / p->fCubeSize) / 2;
        p->nMin[a] = -(h + 1);
        p->nMax[a] = h + 1;
    }
    p->nConvergeIterations = nIterations;
    GetCubeTable();
    return p;
}

void free_polygonizer(Polygonizer* pState)
{
    delete pState;
}

void init_seed_points(Polygonizer* p)
{
    const int n = p->Function().GetSeedCount();
    std::vector<float> buffer(std::size_t(std::max(n, 0)) * 3);
    int nCount = 0;
    if (n > 0)
        p->Function().GetSeeds(buffer.data(), nCount, 3 * n);
    p->seeds.clear();
    for (int s = 0; s + 2 < nCount; s += 3)
        p->seeds.push_back({Vector3f(buffer[s], buffer[s + 1], buffer[s + 2]), false});
}

int next_seed_point(Polygonizer* p, Vector3f& vNegative, Vector3f& vPositive, float& fNegative, float& fPositive)
{
    for (std::size_t s = 0; s < p->seeds.size(); ++s) {
        Seed& seed = p->seeds[s];
        if (seed.used)
            continue;
        const int i = p->CubeIndex(seed.p[0], 0), j = p->CubeIndex(seed.p[1], 1), k = p->CubeIndex(seed.p[2], 2);
        if (!p->InBounds(i, j, k) || !p->Bracket(seed, vNegative, vPositive, fNegative, fPositive)) {
            seed.used = true;
            continue;
        }
        const int ni = p->CubeIndex(vNegative[0], 0), nj = p->CubeIndex(vNegative[1], 1),
                  nk = p->CubeIndex(vNegative[2], 2);
        if (p->visited.count(Key(ni, nj, nk)) != 0) {
            seed.used = true;
            continue;
        }
        return int(s);
    }
    DebugPrintf(" [next_seed_point] Ran out of seed points.\n");
    return -1;
}

const char* polygonize(Polygonizer* p)
{
    init_seed_points(p);
    p->nCubeCount = 0;
    long nProcessed = 0;
    ProgressMonitor* pMonitor = p->pOwner->m_pProgress;
    for (;;) {
        Vector3f vNeg, vPos;
        float fNeg = 0, fPos = 0;
        const int s = next_seed_point(p, vNeg, vPos, fNeg, fPos);
        if (s < 0)
            return nullptr;
        const Vector3f start = p->Converge(vNeg, fNeg, vPos, fPos);
        const int i = p->CubeIndex(start[0], 0), j = p->CubeIndex(start[1], 1), k = p->CubeIndex(start[2], 2);
        if (!p->visited.insert(Key(i, j, k)).second) {
            p->seeds[std::size_t(s)].used = true;
            continue;
        }
        Cube first{i, j, k, {}};
        for (int n = 0; n < 8; ++n)
            first.corners[n] = p->GetCorner(i + ((n >> 2) & 1), j + ((n >> 1) & 1), k + (n & 1));
        p->stack.push_back(first);
        while (!p->stack.empty()) {
            if (nProcessed % 100 == 0 && pMonitor) {
                pMonitor->SetProgress(int(std::min<long>(nProcessed, p->nCubeCount)), p->nCubeCount + 1);
                if (pMonitor->IsCancelled())
                    return "aborted";
            }
            const Cube c = p->stack.back();
            p->Triangulate(c);
            p->stack.pop_back();
            static constexpr int kL[4] = {0, 1, 2, 3}, kR[4] = {4, 5, 6, 7}, kB[4] = {0, 1, 4, 5},
                                 kT[4] = {2, 3, 6, 7}, kN[4] = {0, 2, 4, 6}, kF[4] = {1, 3, 5, 7};
            p->TestFace(c.i - 1, c.j, c.k, c, L, 2, kL);
            p->TestFace(c.i + 1, c.j, c.k, c, R, 2, kR);
            p->TestFace(c.i, c.j - 1, c.k, c, B, 1, kB);
            p->TestFace(c.i, c.j + 1, c.k, c, T, 1, kT);
            p->TestFace(c.i, c.j, c.k - 1, c, N, 0, kN);
            p->TestFace(c.i, c.j, c.k + 1, c, F, 0, kF);
            ++nProcessed;
        }
        p->seeds[std::size_t(s)].used = true;
    }
}

ImplicitPolygonizer::~ImplicitPolygonizer()
{
    free_polygonizer(m_pState);
}

bool ImplicitPolygonizer::Initialize(const Box3f& bounds, int nResolution)
{
    free_polygonizer(m_pState);
    m_pState = create_polygonizer(this, bounds, nResolution, 10);
    return m_pState != nullptr;
}

bool ImplicitPolygonizer::Polygonize(bool bComputeNormals, bool bFlipOrientation)
{
    if (m_pState == nullptr)
        return false;
    m_pState->pOwner = this;
    m_pState->bComputeNormals = bComputeNormals;
    m_pState->bFlipOrientation = bFlipOrientation;
    m_pMesh->Clear(false);
    m_pState->nConvergeIterations = 10;
    m_pState->Clear();
    polygonize(m_pState);
    if (bComputeNormals) {
        for (unsigned v = 0; v < m_pMesh->GetVertexCount(); ++v) {
            Vector3f p, g;
            m_pMesh->GetVertex(v, p);
            m_pFunction->Gradient(g, p);
            const float l = g.Length();
            if (l > 0)
                m_pMesh->SetNormal(v, g * (-1.0f / l));
        }
    }
    return true;
}

} // namespace gsk
