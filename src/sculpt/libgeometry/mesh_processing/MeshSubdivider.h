#pragma once
// Triangle subdivision: the uniform 1-to-4 split (midpoints optionally
// pushed onto a sphere about the origin, for sphere generators) and an
// iterative split of the edges whose end normals deviate most, which can be
// paused and resumed through a control object.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <map>
#include <set>
#include <vector>

namespace gsk {

class MeshSubdivider
{
public:
    // Control of the iterative subdivision: its second virtual operation
    // says 0 go on, 2 abort, anything else stop for now and resume later.
    class IControl
    {
    public:
        virtual ~IControl() = default;
        virtual int CheckStatus() = 0;
    };

    struct EdgeCandidate
    {
        unsigned eID;
        // 1 - Na . Nb of the end normals.
        float fDeviation;
        // Larger deviation first; equal deviations count as one candidate.
        bool operator<(const EdgeCandidate& o) const { return fDeviation > o.fDeviation; }
    };

    MeshSubdivider();
    ~MeshSubdivider();

    void DoUniformSubdivide(VFTriangleMesh& mesh);
    // Created once per edge (lo, hi).
    unsigned GetEdgeMidpointVertex(unsigned vA, unsigned vB);
    void BeginIterativeSubdivide();
    // True when finished (or nothing to do), false when the control object
    // stopped it early.
    bool DoIterativeSubdivide(VFTriangleMesh& mesh, IControl& control);

    VFTriangleMesh* m_pMesh = nullptr;
    std::vector<std::map<unsigned, unsigned>> m_vMidpointMaps;
    std::vector<unsigned> m_vNewVertices;
    // Midpoints are scaled to this distance from the origin when positive.
    float m_fProjectionRadius = -1.0f;
    int m_nIterativeState = 0;
    std::set<EdgeCandidate> m_EdgeQueue;
    unsigned m_nEdgeScanPosition = 0;
    float m_fDeviationThreshold = 0.0340742f;
    bool m_bSkipBoundaryEdges = true;
    bool m_bInterpolateUVs = false;

private:
    // Splits a queued edge with two triangles at its midpoint; warns about
    // and skips boundary and non-manifold edges.
    void SplitQueuedEdge(VFTriangleMesh& mesh, unsigned eID);
};

} // namespace gsk
