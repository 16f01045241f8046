#pragma once
// Boolean combination of two surfaces (target and tool): intersect, refine
// and trim working copies, match and join their loops, and record the
// result as a change of the target mesh.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <boost/shared_ptr.hpp>

#include <list>
#include <memory>
#include <vector>

namespace gsk {

class GSurface;
class MeshChange;
class MeshChangeTracker;
class ProgressMonitor;

class MeshBoolean
{
public:
    MeshBoolean();
    virtual ~MeshBoolean();
    MeshBoolean(const MeshBoolean&) = delete;
    MeshBoolean& operator=(const MeshBoolean&) = delete;

    // Every setter clears the computed state; the jitter and curve setters
    // also drop the cached intersection.
    void SetOperation(int nOperation);
    void SetSolutionType(int nType);
    void SetFastPreview(bool bFast);
    void SetJitter(bool bJitter, float fAmount);
    void SetComputeIntersectionCurve(bool bCompute);
    void SetRefineMode(int nMode);
    void SetMaxLevels(int nLevels);
    void SetMergeMode(int nMode);
    void SetPreserveGroupBoundaries(bool bPreserve);
    void SetLockGroupBoundaries(bool bLock);
    void SetPreserveSharpEdges(bool bPreserve);
    void SetPreviewJoinSteps(int nSteps);
    void SetEdgeLengthScale(float fScale);
    void SetReduceResult(bool bReduce);
    void SetTrackChanges(bool bTrack);
    void SetTarget(boost::shared_ptr<GSurface> pTarget);
    void SetTool(boost::shared_ptr<GSurface> pTool);

    void Invalidate(bool bDropIntersection);
    bool HasIntersection() const;
    int EstimateRefinementParameters();
    bool Validate(ProgressMonitor* pProgress);
    bool Validate_CompleteFastPreview(ProgressMonitor* pProgress);
    // The change that turns the input target mesh into the result.
    bool ExtractResultChange(MeshChange& change);
    void GetUnmatchedLoopPositions(std::vector<std::vector<Vector3f>>& vTargetLoops,
                                   std::vector<std::vector<Vector3f>>& vToolLoops) const;

private:
    struct Operand;
    boost::shared_ptr<GSurface> m_pTarget;
    boost::shared_ptr<GSurface> m_pTool;
    float m_fTargetEdgeLength = 0;
    int m_nRefineSteps = 0;
    std::unique_ptr<MeshChangeTracker> m_pChangeTracker;
    std::unique_ptr<Operand> m_pTargetCopy;
    std::unique_ptr<Operand> m_pToolCopy;
    bool m_bRefinementValid = false;
    bool m_bOperationInitialized = false;
    bool m_bValid = false;
};

} // namespace gsk
