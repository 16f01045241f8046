#include "sculpt/libgeometry/mesh_processing/SegmentSet.h"

#include <algorithm>
#include <cfloat>

namespace gsk {

Segment3f Segment3f::FromEndpoints(const Vector3f& p0, const Vector3f& p1)
{
    Segment3f s;
    s.vCenter = (p0 + p1) * 0.5f;
    const Vector3f d = p1 - p0;
    const float fLength = d.Length();
    if (fLength > 1e-6f) {
        s.vDirection = d / fLength;
        s.fExtent = fLength * 0.5f;
    } else {
        s.vDirection = Vector3f(0, 0, 0);
        s.fExtent = 0;
    }
    return s;
}

namespace {

// Smallest squared distance found over the set (FLT_MAX when it is empty).
float NearestOnSegments(const std::vector<Segment3f>& vSegments, const Vector3f& vPoint, Vector3f& vNearest)
{
    float fBest = FLT_MAX;
    for (const Segment3f& s : vSegments) {
        const float t = std::clamp((vPoint - s.vCenter).Dot(s.vDirection), -s.fExtent, s.fExtent);
        const Vector3f q = s.vCenter + s.vDirection * t;
        const float d = (q - vPoint).SquaredLength();
        if (d < fBest) {
            fBest = d;
            vNearest = q;
        }
    }
    return fBest;
}

BorderEdgeCurveSet::Key OrderedKey(std::uint32_t a, std::uint32_t b)
{
    return {std::min(a, b), std::max(a, b)};
}

} // namespace

void SegmentSet::FindNearestPoint(const Vector3f& vPoint, Vector3f& vNearest) const
{
    NearestOnSegments(m_vSegments, vPoint, vNearest);
}

void BorderEdgeCurveSet::AddSegment(const Vector3f& p0, const Vector3f& p1, std::uint32_t nGroupA,
                                    std::uint32_t nGroupB)
{
    const Key key = OrderedKey(nGroupA, nGroupB);
    boost::shared_ptr<BorderEdgeCurve>& pCurve = m_Curves[key];
    if (!pCurve) {
        pCurve.reset(new BorderEdgeCurve);
        pCurve->nGroupA = key.first;
        pCurve->nGroupB = key.second;
    }
    pCurve->Segments.AddSegment(Segment3f::FromEndpoints(p0, p1));
}

boost::shared_ptr<BorderEdgeCurve>& BorderEdgeCurveSet::GetCurve(const Key& key)
{
    return m_Curves[key];
}

bool BorderEdgeCurveSet::FindNearestPoint(const Vector3f& vPoint, std::uint32_t nGroupA, std::uint32_t nGroupB,
                                          Vector3f& vNearest) const
{
    vNearest = vPoint;
    const auto it = m_Curves.find(OrderedKey(nGroupA, nGroupB));
    if (it == m_Curves.end() || !it->second)
        return false;
    return NearestOnSegments(it->second->Segments.m_vSegments, vPoint, vNearest) < FLT_MAX;
}

} // namespace gsk
