#include "sculpt/libgeometry/mesh_processing/SimpleHoleFiller.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/BoundaryLoopSplit.h"
#include "sculpt/libgeometry/mesh_processing/HoleFillVectors.h"
#include "sculpt/libgeometry/mesh_processing/HolePatchCollapse.h"
#include "sculpt/libgeometry/mesh_processing/HolePatchRepair.h"
#include "sculpt/libgeometry/mesh_processing/MeshRefinement.h"
#include "sculpt/libgeometry/mesh_processing/MeshSubsetUtils.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/ParallelUtils.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

namespace gsk {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/SimpleHoleFiller";
}

namespace {

using gsk::Vector3f;
using gsk::VFTriangleMesh;
constexpr unsigned kInvalid = 0xFFFFFFFFu;

// Set before fills start; no code of the library turns it on.
bool g_bSkipMinimax = false;

constexpr std::size_t kMinimaxLimit = 1000;
constexpr std::size_t kMinimaxLimitFast = 500;
constexpr int kMaxFlattenPasses = 25;
constexpr int kMaxDuplicateChordPasses = 5;
constexpr float kNoTriangulation = 2.0f;

Vector3f UnitNormal(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    Vector3f n = (b - a).Cross(c - a);
    const float len = n.Length();
    return len > 0 ? n / len : Vector3f(0, 0, 0);
}

Vector3f VertexPosition(const VFTriangleMesh& m, unsigned v)
{
    Vector3f p;
    m.GetVertex(v, p);
    return p;
}

// A few uniform Laplacian steps of the interior (non-boundary) vertices.
void SmoothInterior(VFTriangleMesh& mesh, int nIterations, float fStep)
{
    std::vector<unsigned> vRing;
    std::vector<Vector3f> vNew(mesh.GetMaxVertexID());
    for (int it = 0; it < nIterations; ++it) {
        for (unsigned v = 0; v < mesh.GetMaxVertexID(); ++v) {
            if (!mesh.IsVertex(v) || mesh.IsBoundaryVertex(v))
                continue;
            vRing.clear();
            mesh.GetVtxOneRing(v, vRing);
            const Vector3f p = VertexPosition(mesh, v);
            if (vRing.empty()) {
                vNew[v] = p;
                continue;
            }
            Vector3f c(0, 0, 0);
            for (unsigned w : vRing)
                c += VertexPosition(mesh, w);
            c = c / float(vRing.size());
            vNew[v] = p + (c - p) * fStep;
        }
        for (unsigned v = 0; v < mesh.GetMaxVertexID(); ++v)
            if (mesh.IsVertex(v) && !mesh.IsBoundaryVertex(v))
                mesh.SetVertex(v, vNew[v]);
    }
}

} // namespace

namespace gsk {

SimpleHoleFiller::SimpleHoleFiller() = default;
SimpleHoleFiller::~SimpleHoleFiller() = default;

void SimpleHoleFiller::SetMesh(VFTriangleMesh* pMesh) { m_pMesh = pMesh; }

void SimpleHoleFiller::SetSkipMinimax(bool bSkip) { g_bSkipMinimax = bSkip; }

void SimpleHoleFiller::GetNewTriangles(std::vector<unsigned>& vOut, bool bClear)
{
    vOut.insert(vOut.end(), m_vNewTriangles.begin(), m_vNewTriangles.end());
    if (bClear)
        m_vNewTriangles.clear();
}

bool SimpleHoleFiller::FillHole(const std::vector<unsigned>& vLoop, const FillOptions& options)
{
    if (vLoop.empty())
        return true;
    std::vector<unsigned> vWalk = vLoop;
    std::vector<std::vector<unsigned>> vLoops;
    SplitBoundaryLoop(*m_pMesh, vWalk, vLoops, nullptr);
    for (const auto& loop : vLoops)
        if (!FillLoop(loop, options))
            return false;
    return true;
}

bool SimpleHoleFiller::FillAllHoles(const FillOptions& options)
{
    std::vector<std::vector<unsigned>> vLoops;
    // A boundary that could not be traced yields no loops: that is a failure,
    // not a mesh without holes.
    bool bAll = MeshUtils::FindBoundaryLoops(*m_pMesh, vLoops);
    // Every hole is attempted; a hole that could not be filled makes the
    // whole call report failure.
    for (const auto& loop : vLoops)
        bAll = FillHole(loop, options) && bAll;
    return bAll;
}

bool SimpleHoleFiller::FillLoop(const std::vector<unsigned>& vLoopIn, const FillOptions& options)
{
    std::vector<unsigned> vLoop(vLoopIn.rbegin(), vLoopIn.rend());
    const std::size_t n = vLoop.size();
    // Fewer than three vertices enclose no area and would give degenerate
    // triangles.
    if (n < 3)
        return false;
    std::vector<Vector3f> bdry_pos, bdry_norm;
    bdry_pos.reserve(n);
    bdry_norm.reserve(n);
    for (unsigned v : vLoop) {
        bdry_pos.push_back(VertexPosition(*m_pMesh, v));
        bdry_norm.push_back(MeshUtils::EstimateVertexNormal(*m_pMesh, v, 1));
    }
    VFTriangleMesh patch;
    float L = 0;
    if (!BuildInitialPatch(bdry_pos, bdry_norm, patch, L))
        return false;

    if (options.bRefine) {
        const float d = options.fDensity;
        m_fTargetEdgeLength = (3.5f * d * d - 6.5f * d + 4.0f) * L;
        VFTriangleMesh surfaceCopy;
        std::unique_ptr<IMeshOctree> pTree;
        if (options.bProjectToSurface) {
            surfaceCopy.Copy(*m_pMesh, false);
            pTree = std::make_unique<IMeshOctree>(&surfaceCopy);
        }
        RefinePatch(patch, m_fTargetEdgeLength, options.nRefinePasses, 1.0f, pTree.get());
        if (options.fSmoothStep > 0)
            SmoothInterior(patch, 5, options.fSmoothStep);
        for (std::size_t k = 0; k < n; ++k) {
            lgASSERT(patch.IsVertex(unsigned(k)));
            Vector3f p, nrm;
            m_pMesh->GetVertex(vLoop[k], p, &nrm);
            if (patch.IsVertex(unsigned(k)))
                patch.SetVertex(unsigned(k), p, &nrm);
        }
    } else {
        m_fTargetEdgeLength = 0;
    }

    for (int i = 0; i < kMaxDuplicateChordPasses; ++i)
        if (FlipDuplicateChords(*m_pMesh, patch, vLoop) <= 0)
            break;

    std::vector<unsigned> vPatchTris;
    MeshIndexUtil::CollectTriangles(patch, vPatchTris);
    IDMap assignment;
    assignment.Initialize(patch.GetMaxVertexID(), m_pMesh->GetMaxVertexID());
    for (std::size_t k = 0; k < n; ++k)
        assignment.SetMapping(unsigned(k), vLoop[k]);
    IDMap vertexMap, triangleMap;
    m_pMesh->AppendMesh(patch, vertexMap, &triangleMap, &assignment, nullptr, nullptr, false);
    for (unsigned t : vPatchTris)
        m_vNewTriangles.push_back(triangleMap.GetMapping(t));
    return true;
}

bool SimpleHoleFiller::BuildInitialPatch(const std::vector<Vector3f>& bdry_pos, const std::vector<Vector3f>& bdry_norm,
                                         VFTriangleMesh& patch, float& fMeanEdgeLength)
{
    lgASSERT(bdry_pos.size() == bdry_norm.size());
    const std::size_t n = bdry_pos.size();
    std::vector<unsigned> vChain(n);
    for (std::size_t k = 0; k < n; ++k)
        vChain[k] = unsigned(k);
    const unsigned centre = BuildFanPatch(bdry_pos, bdry_norm, vChain, patch, fMeanEdgeLength);
    const std::size_t limit = m_bFastMode ? kMinimaxLimitFast : kMinimaxLimit;
    if (n < limit && !g_bSkipMinimax && MinimaxTriangulate(patch, vChain, bdry_norm, nullptr)) {
        patch.RemoveVertex(centre);
        for (int i = 0; i < kMaxFlattenPasses && FlattenFlipPass(patch, &bdry_norm); ++i) {
        }
    } else {
        // Large or inadmissible loops: the fan is remeshed finer than the
        // boundary, reduced again towards few interior vertices, and
        // regions turned against the boundary normals are filled anew.
        RefineUniform(patch, fMeanEdgeLength * 0.5f * 1.3333334f, 5);
        HolePatch::CollapsePatch(patch, &bdry_norm, m_bFastMode);
        if (!m_bFastMode)
            HolePatch::RepairBadRegions(*this, bdry_pos, bdry_norm, vChain, fMeanEdgeLength * 0.5f, patch);
    }
    return true;
}

unsigned SimpleHoleFiller::BuildFanPatch(const std::vector<Vector3f>& P, const std::vector<Vector3f>& N,
                                         const std::vector<unsigned>& c, VFTriangleMesh& patch, float& L)
{
    const std::size_t n = c.size();
    double sum = 0;
    Vector3f G(0, 0, 0);
    for (std::size_t k = 0; k < n; ++k) {
        const Vector3f& a = P[c[k]];
        const Vector3f& b = P[c[(k + 1) % n]];
        const double dx = double(a.X()) - b.X(), dy = double(a.Y()) - b.Y(), dz = double(a.Z()) - b.Z();
        sum += std::sqrt(dx * dx + dy * dy + dz * dz);
        G += a;
    }
    L = n ? float(sum / double(n)) : 0.0f;
    G = n ? G / float(n) : Vector3f(FLT_MAX, FLT_MAX, FLT_MAX);
    for (std::size_t k = 0; k < n; ++k)
        patch.InsertVertexAtID(c[k], P[c[k]], &N[c[k]]);
    const Vector3f up(0, 0, 1);
    const unsigned centre = patch.AppendVertex(G, &up);
    for (std::size_t k = 0; k < n; ++k)
        patch.AppendTriangle(centre, c[k], c[(k + 1) % n]);
    patch.SetNormal(centre, MeshUtils::EstimateVertexNormal(patch, centre, 1));
    return centre;
}

bool SimpleHoleFiller::MinimaxTriangulate(VFTriangleMesh& mesh, const std::vector<unsigned>& c,
                                          const std::vector<Vector3f>& N, std::vector<Vector3f>* pTriangleNormals)
{
    const std::size_t n = c.size();
    if (n < 3)
        return false;
    std::vector<Vector3f> p(n);
    std::vector<char> corner(n);
    for (std::size_t k = 0; k < n; ++k) {
        p[k] = VertexPosition(mesh, c[k]);
        corner[k] = mesh.IsBoundaryVertex(c[k]) ? 1 : 0;
    }
    std::vector<float> cost(n * n, kNoTriangulation);
    std::vector<unsigned> split(n * n, kInvalid);
    std::vector<Vector3f> normal(n * n, Vector3f(0, 0, 0));
    auto at = [n](std::size_t i, std::size_t k) { return i * n + k; };

    for (std::size_t i = n - 2; i-- > 0;) {
        for (std::size_t k = i + 2; k < n; ++k) {
            float best = kNoTriangulation;
            unsigned bestM = kInvalid;
            Vector3f bestN(0, 0, 0);
            for (std::size_t m = i + 1; m < k; ++m) {
                const Vector3f e1 = p[k] - p[m], e2 = p[m] - p[i];
                Vector3f nrm = e2.Cross(e1);
                if (std::max(e1.SquaredLength(), e2.SquaredLength()) > 1048576.0f * nrm.SquaredLength())
                    continue;
                nrm = HoleFillVectors::FastNormalise(nrm);
                float fCost = -1.0f;
                for (std::size_t v : {m, i, k})
                    if (corner[v])
                        fCost = std::max(fCost, -nrm.Dot(N[c[v]]));
                auto neighbour = [&](std::size_t a, std::size_t b) {
                    fCost = std::max(fCost, cost[at(a, b)]);
                    const float fFold = -nrm.Dot(normal[at(a, b)]);
                    if (fCost < kNoTriangulation && fFold > 0.5f)
                        fCost = std::max(fCost, fFold);
                };
                if (m > i + 1)
                    neighbour(i, m);
                if (m < k - 1)
                    neighbour(m, k);
                if (fCost < best) {
                    best = fCost;
                    bestM = unsigned(m);
                    bestN = nrm;
                }
            }
            cost[at(i, k)] = best;
            split[at(i, k)] = bestM;
            normal[at(i, k)] = bestN;
        }
    }
    if (cost[at(0, n - 1)] == kNoTriangulation)
        return false;

    struct Tri {
        unsigned a, b, c;
    };
    std::vector<Tri> vNew;
    std::vector<unsigned> vExisting;
    std::function<bool(std::size_t, std::size_t)> rebuild = [&](std::size_t i, std::size_t k) -> bool {
        if (k <= i + 1)
            return true;
        const unsigned m = split[at(i, k)];
        if (m == kInvalid)
            return false;
        const unsigned tExisting = mesh.FindTriangle(c[i], c[m], c[k]);
        const bool bWhole = i == 0 && k == n - 1;
        if (bWhole || mesh.FindEdge(c[i], c[k]) == kInvalid) {
            if (tExisting == kInvalid)
                vNew.push_back({c[i], c[m], c[k]});
            else
                vExisting.push_back(tExisting);
        } else if (tExisting != kInvalid) {
            vExisting.push_back(tExisting);
        } else {
            return false;
        }
        return rebuild(i, m) && rebuild(m, k);
    };
    if (!rebuild(0, n - 1))
        return false;

    for (const Tri& t : vNew) {
        const unsigned tDup = mesh.FindTriangle(t.a, t.b, t.c);
        if (tDup != kInvalid) {
            mesh.RemoveTriangle(tDup);
            continue;
        }
        const unsigned tID = mesh.AppendTriangle(t.a, t.b, t.c);
        if (pTriangleNormals && tID != kInvalid) {
            if (pTriangleNormals->size() <= tID)
                pTriangleNormals->resize(tID + 1, Vector3f(0, 0, 0));
            (*pTriangleNormals)[tID] =
                UnitNormal(VertexPosition(mesh, t.a), VertexPosition(mesh, t.b), VertexPosition(mesh, t.c));
        }
    }
    for (unsigned t : vExisting)
        if (mesh.IsTriangle(t))
            mesh.RemoveTriangle(t);
    return true;
}

namespace {

// The two triangles an edge flip would create, as vertex triples in the
// winding of the edge's current triangles; false when the edge is not an
// interior edge of two triangles.
bool FlippedTriangles(const VFTriangleMesh& mesh, unsigned eID, unsigned tNew[2][3], unsigned& a, unsigned& b)
{
    unsigned ev[2], et[2];
    mesh.GetEdge(eID, ev, et);
    if (et[0] == kInvalid || et[1] == kInvalid || mesh.IsNonManifold(eID))
        return false;
    // Orient so that et[0] holds the directed edge u -> v.
    const unsigned* t0 = mesh.GetTriangle(et[0]);
    unsigned u = ev[0], v = ev[1];
    bool bForward = false;
    for (int j = 0; j < 3; ++j)
        if (t0[j] == u && t0[(j + 1) % 3] == v)
            bForward = true;
    if (!bForward)
        std::swap(u, v);
    a = mesh.GetOtherVertex(et[0], u, v);
    b = mesh.GetOtherVertex(et[1], u, v);
    const unsigned n0[3] = {u, b, a}, n1[3] = {b, v, a};
    std::memcpy(tNew[0], n0, sizeof n0);
    std::memcpy(tNew[1], n1, sizeof n1);
    return true;
}

Vector3f TripleNormal(const VFTriangleMesh& mesh, const unsigned t[3])
{
    return UnitNormal(VertexPosition(mesh, t[0]), VertexPosition(mesh, t[1]), VertexPosition(mesh, t[2]));
}

float FlattenGain(const VFTriangleMesh& mesh, unsigned eID, const std::vector<Vector3f>* pNormals)
{
    unsigned tNew[2][3], a, b;
    if (!FlippedTriangles(mesh, eID, tNew, a, b))
        return 0;
    if (a == b || mesh.FindEdge(a, b) != kInvalid)
        return 0;
    unsigned et[2];
    mesh.GetEdgeTriangles(eID, et);
    const float F = mesh.GetTriNormal(et[0]).Dot(mesh.GetTriNormal(et[1]));
    const Vector3f n0 = TripleNormal(mesh, tNew[0]), n1 = TripleNormal(mesh, tNew[1]);
    if (pNormals) {
        for (int j = 0; j < 3; ++j) {
            if (tNew[0][j] < pNormals->size() && n0.Dot((*pNormals)[tNew[0][j]]) < 0)
                return 0;
            if (tNew[1][j] < pNormals->size() && n1.Dot((*pNormals)[tNew[1][j]]) < 0)
                return 0;
        }
    }
    const float G = n0.Dot(n1);
    return G >= F ? G - F : 0.0f;
}

} // namespace

bool SimpleHoleFiller::FlattenFlipPass(VFTriangleMesh& mesh, const std::vector<Vector3f>* pNormals)
{
    bool bFlipped = false;
    for (unsigned t = 0; t < mesh.GetMaxTriangleID(); ++t) {
        if (!mesh.IsTriangle(t))
            continue;
        unsigned vEdges[3];
        mesh.GetTriEdges(t, vEdges);
        float gain[3];
        for (int j = 0; j < 3; ++j)
            gain[j] = mesh.IsBoundaryEdge(vEdges[j]) ? 0.0f : FlattenGain(mesh, vEdges[j], pNormals);
        const int best = (gain[0] > gain[1] && gain[0] > gain[2]) ? 0 : (gain[1] > gain[2] ? 1 : 2);
        if (gain[best] != 0 && mesh.FlipEdge(vEdges[best]))
            bFlipped = true;
    }
    return bFlipped;
}

int SimpleHoleFiller::FlipDuplicateChords(VFTriangleMesh& mesh, VFTriangleMesh& patch,
                                          const std::vector<unsigned>& vLoop)
{
    const unsigned n = unsigned(vLoop.size());
    int nFlips = 0;
    std::vector<unsigned> vRing;
    for (unsigned i = 0; i < n; ++i) {
        if (!patch.IsVertex(i))
            continue;
        vRing.clear();
        patch.GetVtxOneRingOrdered(i, vRing);
        for (unsigned b : vRing) {
            if (b >= n || patch.IsBoundaryEdge(i, b))
                continue;
            if (mesh.FindEdge(vLoop[i], vLoop[b]) == kInvalid)
                continue;
            if (patch.FlipEdge(i, b))
                ++nFlips;
            break;
        }
    }
    return nFlips;
}

void SimpleHoleFiller::RefinePatch(VFTriangleMesh& patch, float fTarget, int nPasses, float fSmoothSpeed,
                                   IMeshSpatialDS* pSurfaceTree)
{
    MeshRefinement r;
    r.SetMesh(&patch, nullptr);
    std::vector<unsigned> vTris;
    MeshIndexUtil::CollectTriangles(patch, vTris);
    r.SetROI(vTris, false);
    r.SetCollapseMode(0);
    r.SetEdgeLengthRange(fTarget / 2, fTarget);
    r.SetSmoothSpeed(fSmoothSpeed);
    r.SetFixedBoundary(true);
    r.SetPreventFlips(true);
    for (int pass = 0; pass < nPasses; ++pass) {
        r.RefineStep();
        if (!pSurfaceTree)
            continue;
        for (unsigned v = 0; v < patch.GetMaxVertexID(); ++v) {
            if (!patch.IsVertex(v))
                continue;
            Vector3f nearest;
            unsigned tID;
            if (pSurfaceTree->FindNearestTriangle(VertexPosition(patch, v), nearest, tID))
                patch.SetVertex(v, nearest);
        }
    }
    ParallelUtils::EstimateNormals(&patch);
}

void SimpleHoleFiller::RefineUniform(VFTriangleMesh& mesh, float fEdgeLength, int nPasses)
{
    MeshRefinement r;
    r.SetMesh(&mesh, nullptr);
    std::vector<unsigned> vTris;
    MeshIndexUtil::CollectTriangles(mesh, vTris);
    r.SetROI(vTris, false);
    r.SetCollapseMode(0);
    r.SetEdgeLengthRange(fEdgeLength / 2, fEdgeLength);
    r.SetSmoothSpeed(1.0f);
    r.SetFixedBoundary(true);
    for (int pass = 0; pass < nPasses; ++pass)
        r.RefineStep();
    ParallelUtils::EstimateNormals(&mesh);
}

} // namespace gsk
