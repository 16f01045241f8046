#pragma once
// Lists of 3D segments (centre, unit direction, half-length) and the
// face-group border curves of a mesh built from them, shared between the
// boundary merger and the composite spatial target.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace gsk {

struct Segment3f
{
    Vector3f vCenter;
    // Zero, with extent 0, for a segment not longer than 1e-6.
    Vector3f vDirection;
    float fExtent = 0;

    static Segment3f FromEndpoints(const Vector3f& p0, const Vector3f& p1);
};

class SegmentSet
{
public:
    void AddSegment(const Segment3f& segment) { m_vSegments.push_back(segment); }
    void FindNearestPoint(const Vector3f& vPoint, Vector3f& vNearest) const;

    std::vector<Segment3f> m_vSegments;
};

// The border between groups A and B (A <= B).
class BorderEdgeCurve
{
public:
    std::uint32_t nGroupA = 0;
    std::uint32_t nGroupB = 0;
    SegmentSet Segments;
};

class BorderEdgeCurveSet
{
public:
    using Key = std::pair<std::uint32_t, std::uint32_t>;

    // Appends p0 -> p1 to the curve of the pair, creating it on first use.
    void AddSegment(const Vector3f& p0, const Vector3f& p1, std::uint32_t nGroupA, std::uint32_t nGroupB);
    // Null (and entered) for a new key.
    boost::shared_ptr<BorderEdgeCurve>& GetCurve(const Key& key);
    bool FindNearestPoint(const Vector3f& vPoint, std::uint32_t nGroupA, std::uint32_t nGroupB,
                          Vector3f& vNearest) const;

    std::map<Key, boost::shared_ptr<BorderEdgeCurve>> m_Curves;
};

} // namespace gsk
