// The geometry brushes: attraction onto a target surface, smoothing that
// keeps face-group borders, zipping open boundary edges together, and
// vertex painting.

#include "sculpt/libmeshtools/Brushes/BrushOperations3D.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshRefinement.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/spatial/ISpatialTargetQuery.h"
#include "sculpt/libmeshtools/Brushes/BrushApplication.h"
#include "sculpt/libmeshtools/Brushes/BrushOperation3DDefaults.h"
#include "sculpt/libmeshtools/Core/StampRegion.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <set>

namespace gsk {

namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/Brushes/GeometryBrushOps3D";

using brush::Defaults3D;
using brush::MeshPosition;
using brush::WriteDefaults;

float Strength2(const px::BrushParameters& parameters) { return parameters.strength * parameters.strength; }

// One run of connected open boundary edges: its vertices and, when the edges
// form a simple chain, the chain in order.
struct Span {
    std::set<unsigned> vertices;
    std::deque<unsigned> chain;
};

} // namespace

// ---- Attract ----

AttractOp3D::AttractOp3D() = default;
AttractOp3D::~AttractOp3D() = default;
void AttractOp3D::GetDefaultParameters(px::BrushParameters& out) const
{
    WriteDefaults(out, Defaults3D{0.5f, 0.0f, 5, -1, 0.5f, 0.25f, 0.1f, 1});
}
std::string AttractOp3D::GetClassName() const { return "AttractOp3D"; }
std::string AttractOp3D::GetShortName() const { return "Attract"; }
boost::shared_ptr<BrushOperation3D> AttractOp3D::CloneOperation3D() const { return boost::make_shared<AttractOp3D>(); }
void AttractOp3D::ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                                      StampPtr pStamp)
{
    brush::SetEdgeLengthRangeFromRadius(refinement, parameters, pStamp->GetRadius(), 0.3f);
}
// Each vertex towards its nearest target point, never past it and never more
// than a twentieth of the radius (times strength squared) per dab.
void AttractOp3D::Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
                        StampPtr pStamp, ProjectedBounds* pBounds)
{
    if (!target.pMesh || !target.pTargetSurface || !pStamp)
        return;
    VFTriangleMesh& mesh = *target.pMesh;
    brush::BeginApplication(mesh, region, parameters, pStamp, pBounds);
    const float b = pStamp->GetRadius() * 0.05f * Strength2(parameters);
    for (std::size_t i = 0; i < region.m_vVertices.size(); ++i) {
        const Vector3f p = MeshPosition(mesh, region.m_vVertices[i]);
        region.m_vNewPositions[i] = p;
        if (region.m_Locked.Test(i))
            continue;
        Vector3f q;
        if (!target.pTargetSurface->FindNearestPoint(p, q, nullptr, 0))
            continue;
        Vector3f d = q - p;
        if (parameters.invert)
            d = -d;
        const float L = d.Length();
        region.m_vNewPositions[i] = p + brush::SafeNormalized(d) * (region.m_vWeights[i] * std::min(L, b));
    }
    region.WriteNewPositions(mesh);
    brush::FinishApplication(nullptr, mesh, region, pStamp, pBounds, false);
}
bool AttractOp3D::IsNonSmoothingOperation() const { return true; }

// ---- group-boundary smoothing ----

GroupBoundarySmoothOp3D::GroupBoundarySmoothOp3D() = default;
GroupBoundarySmoothOp3D::~GroupBoundarySmoothOp3D() = default;
void GroupBoundarySmoothOp3D::GetDefaultParameters(px::BrushParameters& out) const
{
    WriteDefaults(out, Defaults3D{0.5f, 0.0f, 5, -1, 0.5f, 0.25f, 0.1f, 1});
}
std::string GroupBoundarySmoothOp3D::GetClassName() const { return "GroupBoundarySmoothOp3D"; }
std::string GroupBoundarySmoothOp3D::GetShortName() const { return "GroupBoundarySmoothOp3D"; }
boost::shared_ptr<BrushOperation3D> GroupBoundarySmoothOp3D::CloneOperation3D() const
{
    return boost::make_shared<GroupBoundarySmoothOp3D>();
}
void GroupBoundarySmoothOp3D::ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                                                  StampPtr pStamp)
{
    brush::SetEdgeLengthRangeFromRadius(refinement, parameters, pStamp->GetRadius(), 0.5f);
}
// Robust smoothing in the interior; face-group border vertices slide along
// their border at a tenth of the rate.
void GroupBoundarySmoothOp3D::ApplyToMesh(VFTriangleMesh& mesh, px::StampRegion& region,
                                          const px::BrushParameters& parameters, StampPtr pStamp,
                                          ProjectedBounds* pBounds)
{
    if (!pStamp)
        return;
    region.m_vModified.clear();
    brush::BeginApplication(mesh, region, parameters, pStamp, pBounds);
    brush::ComputeAreaRatios(mesh, region, pStamp->GetRadius(), m_vAreaRatios, lgAssertSourcePath,
                             "boost::math::isfinite(fDiv)");
    const std::size_t nCount = region.m_vVertices.size();
    m_vGroupBorderBits.assign((nCount + 31) / 32, 0u);
    for (std::size_t i = 0; i < nCount; ++i)
        if (!region.m_Locked.Test(i) && mesh.IsGroupBoundaryVertex(region.m_vVertices[i]))
            m_vGroupBorderBits[i / 32] |= 1u << (i % 32);
    const float S = Strength2(parameters);
    for (int pass = 0; pass < parameters.iterations; ++pass) {
        for (std::size_t i = 0; i < nCount; ++i) {
            if (region.m_Locked.Test(i))
                continue;
            const unsigned v = region.m_vVertices[i];
            const Vector3f p = MeshPosition(mesh, v);
            Vector3f vTarget;
            float h;
            if (region.m_Boundary.Test(i)) {
                vTarget = brush::SmoothingTarget(mesh, region, i);
                h = S;
            } else if (m_vGroupBorderBits[i / 32] & (1u << (i % 32))) {
                vTarget = MeshUtils::GetGroupBoundaryNbrCentroid(mesh, v);
                if (!std::isfinite(vTarget.X()) || !std::isfinite(vTarget.Y()) || !std::isfinite(vTarget.Z()))
                    vTarget = p;
                h = float(m_vAreaRatios[i]) * S * 0.1f;
            } else {
                vTarget = brush::MeanValueSmoothingTarget(mesh, region, i);
                h = float(m_vAreaRatios[i]) * S;
            }
            h *= region.m_vWeights[i];
            region.m_vNewPositions[i] = p * (1.0f - h) + vTarget * h;
        }
        region.WriteNewPositions(mesh);
    }
    brush::FinishApplication(nullptr, mesh, region, pStamp, pBounds, false);
}
bool GroupBoundarySmoothOp3D::IsNonSmoothingOperation() const { return false; }

// ---- Zipper Edge ----

namespace {

// The open edges of the region's triangles, ascending.
std::set<unsigned> OpenEdges(const VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles)
{
    std::set<unsigned> edges;
    for (unsigned t : vTriangles) {
        if (!mesh.IsTriangle(t))
            continue;
        const unsigned* tri = mesh.GetTriangle(t);
        for (int j = 0; j < 3; ++j) {
            const unsigned e = mesh.FindEdge(tri[j], tri[(j + 1) % 3]);
            if (e != 0xFFFFFFFFu && mesh.IsBoundaryEdge(e))
                edges.insert(e);
        }
    }
    return edges;
}

// Connected runs of the open edges; bSimple is cleared when an edge does not
// continue its run's chain at either end.
std::vector<Span> TraceSpans(const VFTriangleMesh& mesh, std::set<unsigned> edges, bool& bSimple)
{
    std::vector<Span> spans;
    std::vector<unsigned> vStack, vVertexEdges;
    while (!edges.empty()) {
        Span span;
        vStack.assign(1, *edges.begin());
        edges.erase(edges.begin());
        while (!vStack.empty()) {
            const unsigned e = vStack.back();
            vStack.pop_back();
            unsigned ab[2];
            mesh.GetEdge(e, ab);
            const unsigned a = ab[0], b = ab[1];
            span.vertices.insert(a);
            span.vertices.insert(b);
            std::deque<unsigned>& chain = span.chain;
            if (chain.empty()) {
                chain.push_back(a);
                chain.push_back(b);
            } else if (chain.front() == a) {
                chain.push_front(b);
            } else if (chain.front() == b) {
                chain.push_front(a);
            } else if (chain.back() == a) {
                chain.push_back(b);
            } else if (chain.back() == b) {
                chain.push_back(a);
            } else {
                bSimple = false;
            }
            for (unsigned v : {a, b}) {
                vVertexEdges.clear();
                mesh.GetVtxEdges(v, vVertexEdges);
                for (unsigned ve : vVertexEdges) {
                    auto found = edges.find(ve);
                    if (found != edges.end()) {
                        vStack.push_back(ve);
                        edges.erase(found);
                    }
                }
            }
        }
        spans.push_back(std::move(span));
    }
    return spans;
}

// Splits a single open chain at its arc-length middle into two spans; the
// middle vertex belongs to neither. False when no middle is found.
bool SplitAtMiddle(const VFTriangleMesh& mesh, const Span& span, std::vector<Span>& halves)
{
    const std::deque<unsigned>& chain = span.chain;
    float fLength = 0.0f;
    for (std::size_t k = 0; k + 1 < chain.size(); ++k)
        fLength += (MeshPosition(mesh, chain[k]) - MeshPosition(mesh, chain[k + 1])).Length();
    float fTotal = 0.0f;
    std::size_t m = 0;
    for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
        fTotal += (MeshPosition(mesh, chain[k]) - MeshPosition(mesh, chain[k + 1])).Length();
        if (fTotal > fLength * 0.5f) {
            m = k + 1;
            break;
        }
    }
    if (m == 0) {
        lgASSERT(false);
        return false;
    }
    Span first, second;
    for (std::size_t k = 0; k < m; ++k) {
        first.chain.push_back(chain[k]);
        first.vertices.insert(chain[k]);
    }
    for (std::size_t k = m + 1; k < chain.size(); ++k) {
        second.chain.push_back(chain[k]);
        second.vertices.insert(chain[k]);
    }
    lgDebugPrint("SPLIT SPANS - new sizes are %d %d - split VID is %d (orig size is %d)\n", int(first.vertices.size()),
                 int(second.vertices.size()), int(chain[m]), int(span.vertices.size()));
    halves.clear();
    halves.push_back(std::move(first));
    halves.push_back(std::move(second));
    return true;
}

} // namespace

ZipperEdgeOp3D::ZipperEdgeOp3D() = default;
ZipperEdgeOp3D::~ZipperEdgeOp3D() = default;
void ZipperEdgeOp3D::GetDefaultParameters(px::BrushParameters& out) const
{
    WriteDefaults(out, Defaults3D{0.5f, 0.0f, 5, -1, 0.5f, 0.25f, 0.1f, 1});
}
std::string ZipperEdgeOp3D::GetClassName() const { return "ZipperEdgeOp3D"; }
std::string ZipperEdgeOp3D::GetShortName() const { return "ZipperEdge"; }
boost::shared_ptr<BrushOperation3D> ZipperEdgeOp3D::CloneOperation3D() const
{
    return boost::make_shared<ZipperEdgeOp3D>();
}
void ZipperEdgeOp3D::ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                                         StampPtr pStamp)
{
    brush::SetEdgeLengthRangeFromRadius(refinement, parameters, pStamp->GetRadius(), 0.3f);
}
// Boundary vertices of each open span move towards the nearest vertex of
// another span, by at most half the gap and a twentieth of the radius.
void ZipperEdgeOp3D::Apply(px::BrushTarget& target, px::StampRegion& region, const px::BrushParameters& parameters,
                           StampPtr pStamp, ProjectedBounds* pBounds)
{
    if (!target.pMesh || !pStamp)
        return;
    VFTriangleMesh& mesh = *target.pMesh;
    region.m_vModified.clear();
    brush::BeginApplication(mesh, region, parameters, pStamp, pBounds);
    const float fMaxStep = pStamp->GetRadius() * 0.05f * Strength2(parameters);
    auto finishUnmoved = [&] { brush::FinishApplication(nullptr, mesh, region, pStamp, pBounds, false); };

    bool bSimple = true;
    std::vector<Span> spans = TraceSpans(mesh, OpenEdges(mesh, region.m_vStampTriangles), bSimple);
    if (spans.empty())
        return finishUnmoved();
    if (spans.size() == 1) {
        const Span& span = spans.front();
        if (bSimple) {
            lgDebugPrint("[Single span]\n");
            for (unsigned v : span.chain)
                lgDebugPrint(" %d ", int(v));
            lgDebugPrint("\n");
        }
        if (!bSimple || span.chain.front() == span.chain.back() || span.chain.size() <= 3)
            return finishUnmoved();
        std::vector<Span> halves;
        if (!SplitAtMiddle(mesh, span, halves))
            return finishUnmoved();
        spans = std::move(halves);
    }

    const std::size_t nCount = region.m_vVertices.size();
    for (std::size_t i = 0; i < nCount; ++i) {
        const unsigned v = region.m_vVertices[i];
        const Vector3f p = MeshPosition(mesh, v);
        region.m_vNewPositions[i] = p;
        if (region.m_Locked.Test(i) || !region.m_Boundary.Test(i))
            continue;
        int g = -1;
        for (std::size_t s = 0; s < spans.size() && g < 0; ++s)
            if (spans[s].vertices.count(v))
                g = int(s);
        if (g < 0)
            continue;
        float fNearestSqr = std::numeric_limits<float>::max();
        Vector3f q;
        for (std::size_t s = 0; s < spans.size(); ++s) {
            if (int(s) == g)
                continue;
            for (unsigned c : spans[s].vertices) {
                const Vector3f pc = MeshPosition(mesh, c);
                const float fSqr = (pc - p).SquaredLength();
                if (fSqr < fNearestSqr) {
                    fNearestSqr = fSqr;
                    q = pc;
                }
            }
        }
        // No partner (the other half of a split chain is empty): the vertex
        // has nowhere defined to go and stays.
        if (fNearestSqr == std::numeric_limits<float>::max()) {
            lgASSERT(fNearestSqr != std::numeric_limits<float>::max());
            continue;
        }
        const Vector3f d = q - p;
        const float L = d.Length();
        region.m_vNewPositions[i] = p + brush::SafeNormalized(d) * (region.m_vWeights[i] * std::min(0.5f * L, fMaxStep));
    }
    region.ApplyTargetAttraction(target, pStamp);
    region.WriteNewPositions(mesh);
    brush::FinishApplication(nullptr, mesh, region, pStamp, pBounds, false);
}
bool ZipperEdgeOp3D::IsNonSmoothingOperation() const { return true; }

// ---- Paint Vertex ----

PaintVertexOp3D::PaintVertexOp3D() = default;
PaintVertexOp3D::~PaintVertexOp3D() = default;
void PaintVertexOp3D::GetDefaultParameters(px::BrushParameters& out) const
{
    WriteDefaults(out, Defaults3D{1.0f, 0.0f, 1, -1, 0.5f, 0.25f, 0.75f, -1});
}
std::string PaintVertexOp3D::GetClassName() const { return "PaintVertexOp3D"; }
std::string PaintVertexOp3D::GetShortName() const { return "PaintVertex"; }
boost::shared_ptr<BrushOperation3D> PaintVertexOp3D::CloneOperation3D() const
{
    return boost::make_shared<PaintVertexOp3D>();
}
void PaintVertexOp3D::ConfigureRefinement(MeshRefinement& refinement, const px::BrushParameters& parameters,
                                          StampPtr pStamp)
{
    brush::SetEdgeLengthRangeFromRadius(refinement, parameters, pStamp->GetRadius(), 0.3f);
}
// The paint laid over the old colour, weighted by the falloff.
void PaintVertexOp3D::ApplyToMesh(VFTriangleMesh& mesh, px::StampRegion& region,
                                  const px::BrushParameters& parameters, StampPtr pStamp, ProjectedBounds* pBounds)
{
    if (!pStamp)
        return;
    region.m_vModified.clear();
    brush::BeginApplication(mesh, region, parameters, pStamp, pBounds);
    const Color4f& P = m_Color;
    for (std::size_t i = 0; i < region.m_vVertices.size(); ++i) {
        if (region.m_Locked.Test(i))
            continue;
        const unsigned v = region.m_vVertices[i];
        const Color4f c = mesh.GetVertexColor(v);
        const float a = region.m_vWeights[i] * parameters.strength * P.a;
        const float e = (1.0f - a) * c.a;
        const float fSum = e + a;
        // Nothing laid over nothing (both alphas 0): no defined colour, so
        // the vertex keeps its own.
        if (!(fSum != 0.0f) || !std::isfinite(fSum))
            continue;
        mesh.SetVertexColor(v, Color4f((P.r * a + c.r * e) / fSum, (P.g * a + c.g * e) / fSum,
                                       (P.b * a + c.b * e) / fSum, fSum));
    }
    brush::FinishApplication(nullptr, mesh, region, pStamp, pBounds, false);
}
bool PaintVertexOp3D::IsNonSmoothingOperation() const { return true; }
Color4f PaintVertexOp3D::GetColor() const { return m_Color; }
void PaintVertexOp3D::SetColor(const Color4f& color) { m_Color = color; }

} // namespace gsk
