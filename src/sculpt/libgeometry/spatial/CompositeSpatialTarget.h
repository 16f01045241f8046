#pragma once
// A projection target made of two surfaces combined by a boolean operation
// (0 union, 1 A minus B, 2 intersection): a nearest point of one operand
// counts only where its inside test against the other matches the
// operation, and near the intersection curve the curve itself is the
// target. Queried from worker threads once prepared; the octrees are not
// owned.

#include "sculpt/libgeometry/spatial/ISpatialTargetQuery.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace gsk {

class IMeshOctree;
class SegmentSet;

class CompositeSpatialTarget : public ISpatialTargetQuery
{
public:
    // Another operation value asserts "false" and leaves the keep flags
    // unset.
    CompositeSpatialTarget(IMeshOctree* pTargetA, IMeshOctree* pTargetB, int eOperation,
                           const boost::shared_ptr<SegmentSet>& pJoinCurve);
    ~CompositeSpatialTarget() override;

    // Builds each octree not built yet.
    void PrepareForQueries() override;
    bool FindNearestPoint(const Vector3f& vPoint, Vector3f& vNearest, Vector3f* pNormal, unsigned nHint) override;
    // The nearest point with the triangle and operand (0 or 1, -1 when none)
    // it lies on.
    bool FindNearestPoint(const Vector3f& vPoint, Vector3f& vNearest, Vector3f* pNormal, unsigned& tID,
                          int& nOperand);
    bool HasNormals() override { return true; }
    bool SupportsInsideTest() override { return true; }
    // Inside tests of both operands (4 random rays) combined by the
    // operation.
    bool IsInside(const Vector3f& vPoint) override;

    IMeshOctree* m_pTargetA;
    bool m_bKeepBInsideA = false;
    bool m_bFlipA = false;
    IMeshOctree* m_pTargetB;
    bool m_bKeepAInsideB = false;
    bool m_bFlipB = false;
    boost::shared_ptr<SegmentSet> m_pJoinCurve;
    std::int32_t m_eOperation;
};

} // namespace gsk
