// Discrete exponential map (R. Schmidt, C. Grimm, B. Wyvill, "Interactive
// decal compositing with discrete exponential maps", 2006): vertices are
// finished in order of growing geodesic distance from a seed frame; each
// takes the weighted mean of the estimates of its finished neighbours, an
// estimate being the neighbour's (u, v) plus the vertex's offset in the
// neighbour's tangent plane, turned into the seed frame's orientation.

#include "sculpt/libgeometry/geometry/MeshExpMap.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <unordered_map>

namespace gsk {

namespace {

constexpr double kFloatEpsilon = 1.1920928955078125e-7;  // 2^-23
constexpr double kDoubleEpsilon = 2.220446049250313e-16; // 2^-52
constexpr int kMinExpansions = 3;
constexpr std::uint32_t kGrowthMargin = 2048;
constexpr unsigned kPoolBlock = 910;
constexpr unsigned InvalidID = IMesh::InvalidID;

Vector3d ToDouble(const Vector3f& v) { return Vector3d(v[0], v[1], v[2]); }

bool HasFiniteDistance(const DEMVertex* p)
{
    return p && p->vID != InvalidID && p->dDistance < DBL_MAX;
}

// Projection of q onto the plane through P with unit normal N; with
// bPreserveLength the in-plane offset keeps the length |q - P|.
Vector3d ProjectToPlane(const Vector3d& q, const Vector3d& P, const Vector3d& N, bool bPreserveLength, double eps)
{
    const Vector3d projected = q - N * (q - P).Dot(N);
    if (!bPreserveLength)
        return projected;
    const double fullLength = (q - P).Length();
    const Vector3d offset = projected - P;
    const double offsetLength = offset.Length();
    if (fullLength < eps || offsetLength < eps)
        return P;
    return P + offset * (fullLength / offsetLength);
}

// The tangent frame of a finished record and the 2D rotation that takes its
// offsets into the seed frame's orientation.
struct LocalFrame {
    Vector3d origin, x, y, z;
    double cosine = 1, sine = 0;
};

} // namespace

// The propagation queue: records ordered by distance, a record inserted at
// a distance already present after those there. A record's distance changes
// only while it is out of the queue.
struct MeshExpMap::Queue {
    std::multimap<double, DEMVertex*> order;
    std::unordered_map<DEMVertex*, std::multimap<double, DEMVertex*>::iterator> where;

    bool Empty() const { return order.empty(); }
    void Insert(DEMVertex* p)
    {
        Remove(p);
        where[p] = order.emplace(p->dDistance, p);
        p->nQueueEntry = 1;
    }
    void Remove(DEMVertex* p)
    {
        const auto it = where.find(p);
        if (it != where.end()) {
            order.erase(it->second);
            where.erase(it);
        }
        p->nQueueEntry = -1;
    }
    DEMVertex* TakeFirst()
    {
        DEMVertex* p = order.begin()->second;
        Remove(p);
        return p;
    }
};

MeshExpMap::MeshExpMap() : m_VertexPool(kPoolBlock) {}

MeshExpMap::~MeshExpMap() = default;

void MeshExpMap::SetMesh(const VFTriangleMesh* pMesh)
{
    m_pMesh = pMesh;
    m_vVertices.assign(pMesh ? pMesh->GetMaxVertexID() : 0, nullptr);
    m_VertexPool.clear();
    m_vAllocatedIDs.clear();
    m_vReached.clear();
}

void MeshExpMap::Clear()
{
    for (std::uint32_t vID : m_vAllocatedIDs)
        if (vID < m_vVertices.size())
            m_vVertices[vID] = nullptr;
    m_VertexPool.clear();
    m_vReached.clear();
    m_vAllocatedIDs.clear();
}

Vector3d MeshExpMap::Position(std::uint32_t vID) const
{
    return ToDouble(m_pMesh->GetVertexRecord(vID).vPosition);
}

DEMVertex* MeshExpMap::GetRecord(std::uint32_t vID)
{
    if (vID >= m_vVertices.size())
        m_vVertices.resize(std::size_t(vID) + kGrowthMargin, nullptr);
    DEMVertex*& pEntry = m_vVertices[vID];
    if (pEntry)
        return pEntry;
    DEMVertex* p = m_VertexPool.allocate();
    p->Reset();
    // The mean of the neighbours' normals; the vertex's own is not used.
    Vector3f sum(0, 0, 0);
    IMesh::VertexIteration it;
    it.vID = vID;
    m_pMesh->BeginVertexEdges(it);
    for (unsigned w = m_pMesh->NextVertexNeighbour(it); w != InvalidID; w = m_pMesh->NextVertexNeighbour(it))
        sum = sum + m_pMesh->GetVertexRecord(w).vNormal;
    const float fLength = sum.Length();
    if (fLength > 0)
        sum = sum / fLength;
    for (int k = 0; k < 3; ++k)
        p->vNormal[k] = sum[k];
    p->vID = vID;
    p->dDistance = DBL_MAX;
    p->eState = DEMVertex::Inactive;
    p->u = p->v = 0;
    p->dWeightSum = 0;
    pEntry = p;
    m_vAllocatedIDs.push_back(vID);
    return p;
}

const DEMVertex* MeshExpMap::FindRecord(std::uint32_t vID) const
{
    return vID < m_vVertices.size() ? m_vVertices[vID] : nullptr;
}

void MeshExpMap::Compute(const Frame3<float>& seedFrame, std::uint32_t tSeed, float fRadius, int nMode)
{
    if (!m_pMesh)
        return;
    if (m_pMesh->GetMaxVertexID() >= m_vVertices.size())
        m_vVertices.resize(std::size_t(m_pMesh->GetMaxVertexID()) + kGrowthMargin, nullptr);
    SetUpSeed(seedFrame, tSeed);
    m_fRadius = fRadius;
    Propagate(fRadius, kMinExpansions, nMode);
}

void MeshExpMap::SetUpSeed(const Frame3<float>& frame, std::uint32_t tSeed)
{
    if (!m_pSeedVertex)
        m_pSeedVertex = std::make_unique<DEMVertex>();
    m_pSeedVertex->Reset();
    for (int k = 0; k < 3; ++k)
        m_pSeedVertex->vNormal[k] = frame.Z()[k];
    m_pSeedVertex->eState = DEMVertex::Frozen;

    m_vSeedVertices.clear();
    if (m_pMesh->IsTriangle(tSeed)) {
        const unsigned* tri = m_pMesh->GetTriangle(tSeed);
        m_vSeedVertices.assign(tri, tri + 3);
        std::sort(m_vSeedVertices.begin(), m_vSeedVertices.end());
        m_vSeedVertices.erase(std::unique(m_vSeedVertices.begin(), m_vSeedVertices.end()), m_vSeedVertices.end());
    }

    Vector3f n(0, 0, 0);
    for (std::uint32_t vID : m_vSeedVertices) {
        const auto& record = m_pMesh->GetVertexRecord(vID);
        const float w = 1.0f / ((record.vPosition - frame.Origin).Length() + 1e-4f);
        n = n + record.vNormal * w;
    }
    const float fLength = n.Length();
    n = fLength > 1e-6f ? n / fLength : Vector3f(0, 0, 0);
    for (int k = 0; k < 3; ++k)
        m_pSeedVertex->vNormal[k] = n[k];

    m_SeedFrame = frame;
    Wm4::Matrix3<float> rotation(true);
    MakeAlignmentRotation(frame.Z(), n, rotation);
    m_SeedFrame.Rotate(rotation, true);
}

namespace {

LocalFrame MakeLocalFrame(const Vector3d& p, const float vNormal[3], const Frame3<float>& seed, bool bFixedFrame)
{
    LocalFrame f;
    f.origin = p;
    const Vector3d seedX = ToDouble(seed.X()), seedY = ToDouble(seed.Y()), seedZ = ToDouble(seed.Z());
    if (bFixedFrame) {
        f.x = seedX / seedX.Length();
        f.y = seedY / seedY.Length();
        f.z = seedZ / seedZ.Length();
        return f;
    }
    const Vector3d n(vNormal[0], vNormal[1], vNormal[2]);
    f.z = n / n.Length();
    const double ax = std::fabs(n[0]), ay = std::fabs(n[1]), az = std::fabs(n[2]);
    if (ax >= ay && ax >= az) {
        const Vector3d x(-n[1], n[0], 0);
        f.x = x / x.Length();
    } else {
        const Vector3d x(0, n[2], -n[1]);
        f.x = x / x.Length();
    }
    f.y = f.z.Cross(f.x);
    // The seed's X axis carried onto this tangent plane.
    Wm4::Matrix3<double> m(true);
    MakeAlignmentRotation(seedZ, f.z, m);
    const Vector3d xt = m * seedX;
    f.cosine = xt.Dot(f.x);
    f.sine = std::sqrt(std::max(0.0, 1.0 - f.cosine * f.cosine));
    if (f.x.Cross(xt).Dot(n) < 0)
        f.sine = -f.sine;
    return f;
}

} // namespace

void MeshExpMap::LocalOffset(const DEMVertex& from, const Vector3d& q, double& a, double& b) const
{
    const Vector3d p = Position(from.vID);
    a = b = 0;
    if ((q - p).Length() < kFloatEpsilon)
        return;
    const LocalFrame f = MakeLocalFrame(p, from.vNormal, m_SeedFrame, m_bFixedFrame);
    const Vector3d projected = ProjectToPlane(q, p, f.z, m_bPreserveProjectedLengths, kDoubleEpsilon);
    const double x = -(projected - p).Dot(f.x), y = -(projected - p).Dot(f.y);
    a = f.cosine * x + f.sine * y;
    b = -f.sine * x + f.cosine * y;
}

template <typename Visit>
void MeshExpMap::ForEachEdge(std::uint32_t vID, Visit visit) const
{
    IMesh::VertexIteration it;
    it.vID = vID;
    m_pMesh->BeginVertexEdges(it);
    for (unsigned e = m_pMesh->NextVertexEdge(it); e != InvalidID; e = m_pMesh->NextVertexEdge(it)) {
        unsigned ends[2];
        m_pMesh->GetEdge(e, ends);
        visit(e, ends[0] == vID ? ends[1] : ends[0]);
    }
}

void MeshExpMap::PushEstimate(const DEMVertex& from)
{
    const Vector3d p = Position(from.vID);
    ForEachEdge(from.vID, [&](unsigned, unsigned o) {
        DEMVertex* t = GetRecord(o);
        if (t->eState == DEMVertex::Frozen || t->dWeightSum == -1)
            return;
        const Vector3d q = Position(o);
        if ((q - p).Length() < kFloatEpsilon) {
            t->u = from.u;
            t->v = from.v;
            t->dWeightSum = -1;
            return;
        }
        double a, b;
        LocalOffset(from, q, a, b);
        const double w = 1.0 / (std::sqrt(a * a + b * b) + 1e-6);
        t->u += (a + from.u) * w;
        t->v += (b + from.v) * w;
        t->dWeightSum += w;
    });
}

// Only edges with at least one valid triangle without an extra ID carry the
// front.
bool MeshExpMap::CarriesFront(unsigned eID)
{
    unsigned ends[2];
    m_vEdgeTriangles.clear();
    m_pMesh->GetEdgeVerticesAndTriangleList(eID, ends, m_vEdgeTriangles);
    return std::any_of(m_vEdgeTriangles.begin(), m_vEdgeTriangles.end(), [&](unsigned t) {
        return m_pMesh->IsTriangle(t) && m_pMesh->GetTriangleExtraID(t) == InvalidID;
    });
}

void MeshExpMap::Propagate(float fRadius, int nMinExpansions, int nMode)
{
    for (DEMVertex* p : m_vReached) {
        if (p == m_pSeedVertex.get())
            continue;
        p->dDistance = DBL_MAX;
        p->eState = DEMVertex::Inactive;
        p->u = p->v = 0;
        p->dWeightSum = 0;
    }
    m_vReached.clear();

    Queue queue;
    const Vector3d O = ToDouble(m_SeedFrame.Origin);
    const Vector3f Of = m_SeedFrame.Origin;
    const Vector3d X = ToDouble(m_SeedFrame.X()), Y = ToDouble(m_SeedFrame.Y()), Z = ToDouble(m_SeedFrame.Z());
    for (std::uint32_t vID : m_vSeedVertices) {
        DEMVertex* r = GetRecord(vID);
        const Vector3f pf = m_pMesh->GetVertexRecord(vID).vPosition;
        const float d = (pf - Of).Length();
        r->dDistance = d;
        if (d < kFloatEpsilon) {
            r->u = r->v = 0;
            r->eState = DEMVertex::Frozen;
            m_vReached.push_back(r);
            continue;
        }
        const Vector3d projected = ProjectToPlane(ToDouble(pf), O, Z, m_bPreserveProjectedLengths, kFloatEpsilon);
        const double u = -(projected - O).Dot(X), v = -(projected - O).Dot(Y);
        const double lambda = 1.0 / (std::sqrt(u * u + v * v) + 1e-7);
        r->u = u * lambda;
        r->v = v * lambda;
        r->dWeightSum = lambda;
        r->eState = DEMVertex::Active;
        queue.Insert(r);
    }

    const float fHalfDiagonal = fRadius / std::sqrt(2.0f);
    int nExpanded = 0;
    while (!queue.Empty()) {
        if (fRadius == FLT_MAX && nExpanded >= nMinExpansions)
            break;
        DEMVertex* r = queue.TakeFirst();
        if (r->eState == DEMVertex::Frozen)
            continue;
        r->eState = DEMVertex::Frozen;
        m_vReached.push_back(r);
        if (r->dWeightSum > 0) {
            r->u /= r->dWeightSum;
            r->v /= r->dWeightSum;
        }
        PushEstimate(*r);
        const bool bPastMinimum = nExpanded >= nMinExpansions;
        if (nMode != 1 && fRadius < r->dDistance && bPastMinimum)
            continue;
        const Vector3f pf = m_pMesh->GetVertexRecord(r->vID).vPosition;
        const bool bOutsideSphere = (pf - Of).SquaredLength() > fRadius * fRadius && bPastMinimum;
        const bool bOutsideSquare =
            m_bSquareBound && (std::fabs(float(r->u)) > fHalfDiagonal || std::fabs(float(r->v)) > fHalfDiagonal);
        if (bOutsideSphere || bOutsideSquare)
            continue;
        // Take the active neighbours out, then relax them back in.
        ForEachEdge(r->vID, [&](unsigned, unsigned o) {
            DEMVertex* t = FindRecord(o) ? m_vVertices[o] : nullptr;
            if (t && t->eState == DEMVertex::Active)
                queue.Remove(t);
        });
        ForEachEdge(r->vID, [&](unsigned e, unsigned o) {
            if (!CarriesFront(e))
                return;
            DEMVertex* t = GetRecord(o);
            if (t->eState == DEMVertex::Frozen)
                return;
            t->eState = DEMVertex::Active;
            const float fEdge = (m_pMesh->GetVertexRecord(o).vPosition - pf).Length();
            t->dDistance = std::min(t->dDistance, r->dDistance + fEdge);
            queue.Insert(t);
        });
        ++nExpanded;
    }
    while (!queue.Empty()) {
        DEMVertex* r = queue.TakeFirst();
        r->dDistance = DBL_MAX;
        m_vReached.push_back(r);
    }
}

bool MeshExpMap::Interpolate(std::uint32_t vID, Wm4::Vector2<double>& uv, bool bStore)
{
    const DEMVertex* own = FindRecord(vID);
    if (HasFiniteDistance(own)) {
        uv = Wm4::Vector2<double>(own->u, own->v);
        return true;
    }
    const Vector3d p = Position(vID);
    double su = 0, sv = 0, sw = 0;
    bool bFound = false, bDecided = false;
    ForEachEdge(vID, [&](unsigned, unsigned k) {
        const DEMVertex* nbr = FindRecord(k);
        if (bDecided || !HasFiniteDistance(nbr))
            return;
        const double dist = (p - Position(k)).Length();
        if (dist < kFloatEpsilon) {
            su = nbr->u, sv = nbr->v, sw = 1;
            bFound = bDecided = true;
            return;
        }
        double a, b;
        LocalOffset(*nbr, p, a, b);
        const double w = 1.0 / (dist + 1e-4);
        su += (nbr->u + a) * w;
        sv += (nbr->v + b) * w;
        sw += w;
        bFound = true;
    });
    if (!bFound)
        return false;
    uv = Wm4::Vector2<double>(su / sw, sv / sw);
    if (bStore) {
        DEMVertex* r = GetRecord(vID);
        r->vID = vID;
        r->dDistance = 1.0;
        r->u = uv[0];
        r->v = uv[1];
        m_vReached.push_back(r);
    }
    return true;
}

void MeshExpMap::FillBoundary()
{
    if (!m_pMesh)
        return;
    const std::vector<DEMVertex*> vFinished = m_vReached;
    std::vector<std::uint32_t> vOutside;
    for (const DEMVertex* r : vFinished) {
        if (r->vID == InvalidID)
            continue;
        vOutside.clear();
        ForEachEdge(r->vID, [&](unsigned, unsigned o) {
            if (!HasFiniteDistance(FindRecord(o)))
                vOutside.push_back(o);
        });
        for (std::uint32_t o : vOutside) {
            Wm4::Vector2<double> uv;
            if (!HasFiniteDistance(FindRecord(o)))
                Interpolate(o, uv, true);
        }
    }
}

void MeshExpMap::StoreToMesh(VFTriangleMesh& mesh) const
{
    for (const DEMVertex* r : m_vReached)
        if (HasFiniteDistance(r) && mesh.IsVertex(r->vID))
            mesh.SetVertexUV(r->vID, Vector2f(float(r->u), float(r->v)));
}

void MeshExpMap::StoreToUVSet(IMesh::UVSet& uvSet) const
{
    for (const DEMVertex* r : m_vReached)
        if (HasFiniteDistance(r))
            uvSet.setGrow(r->vID, Vector2f(float(r->u), float(r->v)));
}

void MeshExpMap::GetUVs(std::vector<std::uint32_t>& vIDs, std::vector<Wm4::Vector2<float>>& vUVs) const
{
    vIDs.clear();
    vUVs.clear();
    for (const DEMVertex* r : m_vReached)
        if (HasFiniteDistance(r)) {
            vIDs.push_back(r->vID);
            vUVs.emplace_back(float(r->u), float(r->v));
        }
}

void MeshExpMap::GetTrianglesWithin(std::vector<std::uint32_t>& vTriangles, float fRadius) const
{
    if (!m_pMesh)
        return;
    const double dLimit = fRadius > 0 ? fRadius : FLT_MAX;
    MeshIndexUtil::IDSet vertices;
    for (const DEMVertex* r : m_vReached)
        if (HasFiniteDistance(r) && r->dDistance < dLimit)
            vertices.insert(r->vID);
    MeshIndexUtil::VerticesToContainedTriangles(*m_pMesh, vertices, vTriangles);
}

bool MeshExpMap::HasUV(std::uint32_t vID) const
{
    return HasFiniteDistance(FindRecord(vID));
}

bool MeshExpMap::IsAllocated(std::uint32_t vID) const
{
    return FindRecord(vID) != nullptr;
}

void MeshExpMap::DebugPrint() const
{
    lgDebugPrint("[MeshExpMap] m_vParticles state (%d allocated)\n", int(m_vAllocatedIDs.size()));
    for (std::size_t i = 0; i < m_vVertices.size(); ++i) {
        const DEMVertex* r = m_vVertices[i];
        if (!r)
            continue;
        const char* pState = r->eState == DEMVertex::Active ? "Active" : r->eState == DEMVertex::Frozen ? "Frozen" : "Inactive";
        lgDebugPrint("   [%5d] state %s - dist %f  u:%f  v:%f\n", int(i), pState, r->dDistance, r->u, r->v);
    }
}

} // namespace gsk
