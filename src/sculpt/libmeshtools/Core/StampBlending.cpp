// Blending the positions several stamps of one step propose for the same
// vertices: every vertex ends at the mean of its proposals weighted by
// falloff + 0.1.

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libmeshtools/Brushes/VertexOverlay.h"
#include "sculpt/libmeshtools/Core/StampRegion.h"

#include <algorithm>
#include <cmath>

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/Core/pxCoreUtil";
constexpr float kMaxFloat = 3.4028235e38f;
constexpr float kOverlayMark = 9999.0f;
constexpr float kWeightBias = 0.1f;

template <typename Member>
void CollectUnion(const std::vector<StampRegion>& regions, std::vector<unsigned>& out, Member member)
{
    out.clear();
    std::size_t nTotal = 0;
    for (const StampRegion& region : regions)
        nTotal += (region.*member).size();
    out.reserve(nTotal);
    for (const StampRegion& region : regions)
        out.insert(out.end(), (region.*member).begin(), (region.*member).end());
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

gsk::Vector3f Position(const gsk::VFTriangleMesh& mesh, unsigned v)
{
    gsk::Vector3f p;
    mesh.GetVertex(v, p);
    return p;
}

gsk::Vector3f Normal(const gsk::VFTriangleMesh& mesh, unsigned v)
{
    gsk::Vector3f n;
    mesh.GetNormal(v, n);
    return n;
}

bool IsFinite(const gsk::Vector3f& v) { return std::isfinite(v.SquaredLength()); }

// Reports a weight sum that is not finite; the blend then goes on.
void CheckFinite(float fWeightSum, const char* sExpression)
{
    if (!std::isfinite(fWeightSum))
        gsk::lgAssertReport(lgAssertSourcePath, __LINE__, sExpression);
}

// The unit direction and length of v; both zero when the length is not
// above 1e-6.
void Split(const gsk::Vector3f& v, float& fLength, gsk::Vector3f& vDirection)
{
    fLength = v.Length();
    if (fLength > 1e-6f) {
        vDirection = v / fLength;
    } else {
        fLength = 0;
        vDirection = gsk::Vector3f(0, 0, 0);
    }
}

} // namespace

void CollectModifiedVertices(const std::vector<StampRegion>& regions, std::vector<unsigned>& out)
{
    CollectUnion(regions, out, &StampRegion::m_vModified);
}

void CollectStampTriangles(const std::vector<StampRegion>& regions, std::vector<unsigned>& out)
{
    CollectUnion(regions, out, &StampRegion::m_vStampTriangles);
}

void CollectStampVertices(const std::vector<StampRegion>& regions, std::vector<unsigned>& out)
{
    CollectUnion(regions, out, &StampRegion::m_vVertices);
}

// While a vertex is blended its position holds the weighted sum and its
// normal (weight sum, proposals, float maximum as the marker).
void BlendStamps(const std::vector<StampRegion>& regions, gsk::VFTriangleMesh& mesh)
{
    for (std::size_t r = 0; r < regions.size(); ++r) {
        const StampRegion& region = regions[r];
        for (std::size_t i = 0; i < region.m_vVertices.size(); ++i) {
            if (region.m_Locked.Test(i))
                continue;
            const unsigned v = region.m_vVertices[i];
            const float w = region.m_vWeights[i] + kWeightBias;
            const gsk::Vector3f n = Normal(mesh, v);
            if (r == 0 || n.Z() != kMaxFloat) {
                mesh.SetVertex(v, w * region.m_vNewPositions[i]);
                mesh.SetNormal(v, gsk::Vector3f(w, 1, kMaxFloat));
            } else {
                mesh.SetVertex(v, Position(mesh, v) + w * region.m_vNewPositions[i]);
                mesh.SetNormal(v, gsk::Vector3f(n.X() + w, n.Y() + 1, n.Z()));
            }
        }
    }
    for (const StampRegion& region : regions) {
        for (std::size_t i = 0; i < region.m_vVertices.size(); ++i) {
            const unsigned v = region.m_vVertices[i];
            if (region.m_Locked.Test(i) || Normal(mesh, v).Z() != kMaxFloat)
                continue;
            const float fWeightSum = Normal(mesh, v).X();
            CheckFinite(fWeightSum, "_finite(fWeightSum)");
            const gsk::Vector3f P = fWeightSum != 0 ? Position(mesh, v) / fWeightSum
                                                    : gsk::Vector3f(kMaxFloat, kMaxFloat, kMaxFloat);
            // A mean that is not finite would throw the vertex away: it stays
            // where the stamps found it.
            mesh.SetVertex(v, IsFinite(P) ? P : region.m_vStartPositions[i]);
            mesh.SetNormal(v, gsk::Vector3f(0, 0, 1));
        }
    }
}

namespace {

struct BlendRecord {
    unsigned nVertex;
    gsk::Vector3f vSum;
    gsk::Vector3f vSavedNormal;
    float fWeightSum;
};

// The displacement of a vertex from its mesh position: the one the overlay
// holds (I, D1) combined with the blended one (M, D2).
gsk::Vector3f CombineDisplacements(float I, const gsk::Vector3f& D1, float M, const gsk::Vector3f& D2, int nMode,
                                   float fLimit)
{
    if (I == 0)
        return M * D2;
    if (M == 0)
        return I * D1;
    if (nMode == 1) {
        const float R = fLimit > I ? ((fLimit - I) / fLimit) * ((fLimit - I) / fLimit) : 0.0f;
        float L = M * R + I;
        if (!(fLimit > std::fabs(L)))
            L = fLimit;
        float fLength;
        gsk::Vector3f D;
        Split((1 - R) * D1 + R * D2, fLength, D);
        return L * D;
    }
    return I > M ? I * D1 : M * D2;
}

} // namespace

// While a vertex is blended its mesh normal holds (9999, record index, 9999).
void BlendStampsIntoOverlay(const std::vector<StampRegion>& regions, VertexOverlay& overlay, int nMode, float fLimit)
{
    if (regions.empty() || !overlay.GetMesh())
        return;
    // The overlay reads the mesh; the markers are written into it in place.
    auto& mesh = const_cast<gsk::VFTriangleMesh&>(*overlay.GetMesh());
    std::vector<BlendRecord> vRecords;
    vRecords.reserve(2 * regions.size() * regions.front().m_vVertices.size());
    for (const StampRegion& region : regions) {
        for (std::size_t i = 0; i < region.m_vVertices.size(); ++i) {
            if (region.m_Locked.Test(i))
                continue;
            const unsigned v = region.m_vVertices[i];
            const float w = region.m_vWeights[i] + kWeightBias;
            const gsk::Vector3f n = Normal(mesh, v);
            if (n.X() != kOverlayMark) {
                vRecords.push_back(BlendRecord{v, w * region.m_vNewPositions[i], n, w});
                mesh.SetNormal(v, gsk::Vector3f(kOverlayMark, float(vRecords.size() - 1), kOverlayMark));
            } else {
                BlendRecord& record = vRecords[std::size_t(n.Y())];
                record.vSum += w * region.m_vNewPositions[i];
                record.fWeightSum += w;
            }
        }
    }
    for (const BlendRecord& record : vRecords) {
        CheckFinite(record.fWeightSum, "_finite(bv.fWeightSum)");
        const gsk::Vector3f A = record.fWeightSum != 0 ? record.vSum / record.fWeightSum
                                                       : gsk::Vector3f(kMaxFloat, kMaxFloat, kMaxFloat);
        const gsk::Vector3f P = Position(mesh, record.nVertex);
        float I, M;
        gsk::Vector3f D1, D2;
        Split(overlay.GetPosition(record.nVertex) - P, I, D1);
        // A mean that is not finite proposes no displacement.
        if (IsFinite(A))
            Split(A - P, M, D2);
        else
            M = 0, D2 = gsk::Vector3f(0, 0, 0);
        const gsk::Vector3f vDisplacement = CombineDisplacements(I, D1, M, D2, nMode, fLimit);
        float fLength;
        gsk::Vector3f D;
        Split(vDisplacement, fLength, D);
        overlay.SetRecord(record.nVertex, P + vDisplacement, D);
        mesh.SetNormal(record.nVertex, record.vSavedNormal);
    }
}

} // namespace px
