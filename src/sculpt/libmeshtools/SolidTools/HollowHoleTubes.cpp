// Drain holes of the hollowing tool: where a hole's axis leaves the outer
// surface, and the closed tube that runs from outside the target through
// the wall into the cavity, long enough at each end to clear the bulge of
// the surface around it.

#include "sculpt/libgeometry/geometry/GeneralizedCylinderGenerator.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/PairValidityFunction.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libmeshtools/Core/ToolManager.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"
#include "sculpt/libmeshtools/SolidTools/HollowTool.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace px {

namespace {

using Vector3f = Wm4::Vector3<float>;

Vector3f NormalizedOrZero(const Vector3f& v)
{
    const float fLength = v.Length();
    return fLength > 1e-6f ? v / fLength : Vector3f(0, 0, 0);
}

// Accepts a step into a triangle whose centroid lies inside the cylinder of
// radius R around the frame's Z axis and at most R/2 above its plane, and
// keeps the largest height seen.
class MaxCylDistPairFunc : public gsk::PairValidityFunction<unsigned int>
{
public:
    MaxCylDistPairFunc(boost::shared_ptr<gsk::GSurface> pSurface, const gsk::Frame3<float>& frame, float fRadius)
        : m_pSurface(std::move(pSurface)), m_Frame(frame), m_fRadius(fRadius)
    {
    }
    bool IsValid(const unsigned int&, const unsigned int& tNext) override
    {
        const Vector3f v = m_pSurface->Mesh().GetTriCentroid(tNext) - m_Frame.Origin;
        const float x = v.Dot(m_Frame.X()), y = v.Dot(m_Frame.Y()), z = v.Dot(m_Frame.Z());
        if (x * x + y * y > m_fRadius * m_fRadius || z > m_fRadius / 2)
            return false;
        m_fHeight = std::max(m_fHeight, z);
        return true;
    }
    float Height() const { return m_fHeight; }

private:
    boost::shared_ptr<gsk::GSurface> m_pSurface;
    gsk::Frame3<float> m_Frame;
    float m_fRadius;
    float m_fHeight = 0;
};

// How far the surface around the seed rises along the frame's Z within the
// radius: the tube must reach past it to cut cleanly.
float MaxCylinderHeight(const boost::shared_ptr<gsk::GSurface>& pSurface, const gsk::Frame3<float>& frame,
                        unsigned tSeed, float fRadius, std::vector<unsigned>& vTriangles)
{
    MaxCylDistPairFunc predicate(pSurface, frame, fRadius);
    gsk::MeshIndexUtil::FloodFillTriangles(pSurface->Mesh(), tSeed, vTriangles, predicate);
    return std::max(predicate.Height(), 0.0f);
}

// Mean edge length around a triangle and its vertices' one-rings.
float MeanEdgeLengthAround(const gsk::VFTriangleMesh& mesh, unsigned tID)
{
    std::vector<unsigned> vTriangles{tID};
    gsk::MeshIndexUtil::GrowByOneRing(mesh, vTriangles);
    float fMin = 0, fMax = 0, fMean = 0;
    MeshUtils::GetEdgeLengthStats(mesh, vTriangles, fMin, fMax, fMean);
    return fMean;
}

void AddTubeSections(gsk::GeneralizedCylinderGenerator& generator, const gsk::SectionFrame& templateSection,
                     const Vector3f& a, const Vector3f& b, float fRadiusA, float fRadiusB, float fSpacing,
                     bool bSkipFirst, int nMinCount)
{
    int n = fSpacing > 0 ? int((b - a).Length() / fSpacing) : 0;
    n = std::max(n, nMinCount);
    for (int i = bSkipFirst ? 1 : 0; i <= n; ++i) {
        const float f = float(i) / float(n);
        gsk::SectionFrame section = templateSection;
        section.fRadius = (1 - f) * fRadiusA + f * fRadiusB;
        section.vOrigin = a * (1 - f) + b * f;
        generator.m_vSections.push_back(section);
    }
}

} // namespace

HollowTool::Hole::Hole(int nHoleID) : nID(nHoleID) {}

void HollowTool::PlaceHole(Hole& hole)
{
    const Vector3f vOrigin = hole.innerFrame.Origin;
    const Vector3f vAxis = hole.innerFrame.Z();
    gsk::Vector3f vHit;
    unsigned tHit = gsk::IMesh::InvalidID;
    boost::shared_ptr<gsk::GSurface> pTarget = m_pTarget ? m_pTarget->GetSurface() : nullptr;
    if (pTarget && pTarget->Octree().FindNearestHitTriangle(vOrigin, vAxis, vHit, tHit)) {
        hole.bThrough = true;
        hole.nOuterTriangle = tHit;
        hole.outerFrame = gsk::Frame3<float>(vHit, pTarget->Mesh().GetTriNormal(tHit));
    } else {
        hole.bThrough = false;
        hole.nOuterTriangle = gsk::IMesh::InvalidID;
        hole.outerFrame = gsk::Frame3<float>(vOrigin + vAxis * float(5 * SceneMillimeter()), vAxis);
    }
    hole.pTube.reset();
}

void HollowTool::BuildHoleMeshes()
{
    boost::shared_ptr<gsk::GSurface> pHollow = GetHollowSurface();
    if (!pHollow || !m_pTarget)
        return;
    const float r = ToScene(m_fHoleRadiusWorld);
    const float t = ToScene(m_fHoleTaperWorld);
    for (const boost::shared_ptr<Hole>& pHole : m_lHoles)
        if (!pHole->pTube && pHole->bThrough)
            pHole->BuildTube(*m_pTarget->GetSurface(), *pHollow, r + t, r, float(0.5 * SceneMillimeter()));
}

bool HollowTool::Hole::BuildTube(const gsk::GSurface& target, const gsk::GSurface& hollow, float fInnerRadius,
                                 float fOuterRadius, float fExtension)
{
    const gsk::VFTriangleMesh& targetMesh = target.Mesh();
    const gsk::VFTriangleMesh& hollowMesh = hollow.Mesh();
    if (!targetMesh.IsTriangle(nOuterTriangle) || !hollowMesh.IsTriangle(nInnerTriangle))
        return false;
    const Vector3f vOuter = outerFrame.Origin;
    const Vector3f vInner = innerFrame.Origin;
    const Vector3f vAxis = vInner - vOuter;
    const float L = vAxis.Length();
    const Vector3f d = NormalizedOrZero(vAxis);
    const Vector3f U = std::abs(d.X()) >= std::abs(d.Y()) && std::abs(d.X()) >= std::abs(d.Z())
                           ? NormalizedOrZero(Vector3f(-d.Y(), d.X(), 0))
                           : NormalizedOrZero(Vector3f(0, d.Z(), -d.Y()));
    const Vector3f W = d.Cross(U);

    const float fEdgeOut = MeanEdgeLengthAround(targetMesh, nOuterTriangle);
    const float fEdgeIn = MeanEdgeLengthAround(hollowMesh, nInnerTriangle);
    const float e = (fEdgeOut + fEdgeIn) / 2;

    // The flood fills only mark and clear triangle flags; the surfaces are
    // shared, not copied, for them.
    auto pTarget = boost::shared_ptr<gsk::GSurface>(const_cast<gsk::GSurface*>(&target), [](gsk::GSurface*) {});
    auto pHollow = boost::shared_ptr<gsk::GSurface>(const_cast<gsk::GSurface*>(&hollow), [](gsk::GSurface*) {});
    std::vector<unsigned> vScratch;
    const float hOut =
        MaxCylinderHeight(pTarget, gsk::Frame3<float>(vOuter, -d), nOuterTriangle, fOuterRadius + fEdgeOut, vScratch);
    vScratch.clear();
    const float hIn =
        MaxCylinderHeight(pHollow, gsk::Frame3<float>(vInner, d), nInnerTriangle, fInnerRadius + fEdgeIn, vScratch);

    const float ext = std::min(fExtension, L);
    const Vector3f vOuterEnd = vOuter - d * (hOut + ext);
    const Vector3f vInnerEnd = vInner + d * (hIn + ext);

    const double fCircumference = std::max(fOuterRadius, fInnerRadius) * 2 * std::numbers::pi;
    const double fSlices = e > 0 ? fCircumference / e : 0.0;
    const int nSlices = std::isfinite(fSlices) && fSlices > 8 && fSlices < 1e6 ? int(fSlices) : 8;

    gsk::GeneralizedCylinderGenerator generator;
    generator.m_nSlices = std::uint32_t(nSlices);
    generator.m_bHalfStepOffset = false;
    generator.m_bStartCap = true;
    generator.m_bEndCap = true;
    gsk::SectionFrame templateSection{0, Vector3f(0, 0, 0), U, W};
    const int kMinSections = 9;
    AddTubeSections(generator, templateSection, vOuterEnd, vOuter, fOuterRadius, fOuterRadius, e, false,
                    kMinSections);
    AddTubeSections(generator, templateSection, vOuter, vInner, fOuterRadius, fInnerRadius, e, true, kMinSections);
    AddTubeSections(generator, templateSection, vInner, vInnerEnd, fInnerRadius, fInnerRadius, e, true,
                    kMinSections);
    pTube = boost::make_shared<gsk::GSurface>();
    return generator.Generate(pTube->Mesh());
}

} // namespace px
