#include "sculpt/libgeometry/spatial/CompositeSpatialTarget.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/IMesh.h"
#include "sculpt/libgeometry/mesh_processing/SegmentSet.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

namespace gsk {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/spatial/CompositeSpatialTarget";

enum Operation { Union = 0, AMinusB = 1, Intersection = 2 };

struct OperandHit
{
    Vector3f vPoint;
    Vector3f vNormal{0, 0, 0};
    unsigned tID = IMesh::InvalidID;
    bool bInsideOther = false;
};

bool NearestOn(IMeshOctree& target, IMeshOctree& other, bool bFlip, const Vector3f& p, bool bNormal,
               OperandHit& hit)
{
    if (!target.FindNearestTriangle(p, hit.vPoint, hit.tID))
        return false;
    if (bNormal) {
        Vector3f v[3];
        target.GetMesh()->GetTriVertices(hit.tID, v);
        hit.vNormal = TriangleNormal(v[0], v[1], v[2]);
    }
    // Axis rays with signed crossings: deterministic, so parallel queries
    // agree with serial ones.
    hit.bInsideOther = other.IsInside(hit.vPoint, 3, 3);
    if (bNormal && bFlip)
        hit.vNormal = hit.vNormal * -1.0f;
    return true;
}

} // namespace

CompositeSpatialTarget::CompositeSpatialTarget(IMeshOctree* pTargetA, IMeshOctree* pTargetB, int eOperation,
                                               const boost::shared_ptr<SegmentSet>& pJoinCurve)
    : m_pTargetA(pTargetA), m_pTargetB(pTargetB), m_pJoinCurve(pJoinCurve), m_eOperation(eOperation)
{
    switch (eOperation) {
    case Union:
        break;
    case AMinusB:
        m_bKeepBInsideA = true;
        m_bFlipB = true;
        break;
    case Intersection:
        m_bKeepBInsideA = true;
        m_bKeepAInsideB = true;
        break;
    default:
        lgASSERT(false);
        break;
    }
}

CompositeSpatialTarget::~CompositeSpatialTarget() = default;

void CompositeSpatialTarget::PrepareForQueries()
{
    for (IMeshOctree* pTree : {m_pTargetA, m_pTargetB})
        if (pTree && !pTree->IsBuilt())
            pTree->Rebuild();
}

bool CompositeSpatialTarget::FindNearestPoint(const Vector3f& vPoint, Vector3f& vNearest, Vector3f* pNormal,
                                              unsigned /*nHint*/)
{
    unsigned tID = IMesh::InvalidID;
    int nOperand = -1;
    return FindNearestPoint(vPoint, vNearest, pNormal, tID, nOperand);
}

bool CompositeSpatialTarget::FindNearestPoint(const Vector3f& vPoint, Vector3f& vNearest, Vector3f* pNormal,
                                              unsigned& tID, int& nOperand)
{
    nOperand = -1;
    tID = IMesh::InvalidID;
    const bool bNormal = pNormal != nullptr;
    OperandHit a, b;
    if (!NearestOn(*m_pTargetA, *m_pTargetB, m_bFlipA, vPoint, bNormal, a) ||
        !NearestOn(*m_pTargetB, *m_pTargetA, m_bFlipB, vPoint, bNormal, b))
        return false;
    const bool bCountA = a.bInsideOther == m_bKeepAInsideB;
    const bool bCountB = b.bInsideOther == m_bKeepBInsideA;
    const OperandHit* pChosen = nullptr;
    if (bCountA && bCountB)
        pChosen = (vPoint - b.vPoint).SquaredLength() < (vPoint - a.vPoint).SquaredLength() ? &b : &a;
    else if (bCountA)
        pChosen = &a;
    else if (bCountB)
        pChosen = &b;
    if (pChosen == nullptr) {
        // Neither surface belongs to the result here: the point goes to the
        // curve along which the operands meet.
        if (m_pJoinCurve)
            m_pJoinCurve->FindNearestPoint(vPoint, vNearest);
        if (bNormal) {
            Vector3f n = a.vNormal + b.vNormal;
            if (n.Normalize() == 0.0f)
                return false;
            *pNormal = n;
        }
        return true;
    }
    vNearest = pChosen->vPoint;
    if (bNormal)
        *pNormal = pChosen->vNormal;
    tID = pChosen->tID;
    nOperand = pChosen == &a ? 0 : 1;
    return true;
}

bool CompositeSpatialTarget::IsInside(const Vector3f& vPoint)
{
    const bool a = m_pTargetA->IsInside(vPoint, 4, 0);
    const bool b = m_pTargetB->IsInside(vPoint, 4, 0);
    switch (m_eOperation) {
    case Union:
        return a || b;
    case AMinusB:
        return a && !b;
    case Intersection:
        return a && b;
    default:
        lgASSERT(false);
        return false;
    }
}

} // namespace gsk
