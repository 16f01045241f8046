#pragma once
// Zips two vertex spans (or loops) of one mesh together, pairing their
// vertices by position and merging each pair. The two spans may run in
// opposite directions. Used as a stack object; it owns nothing.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <vector>

namespace gsk {

class MeshChangeTracker;
class VFTriangleMesh;

class EdgeWelder
{
public:
    EdgeWelder() = default;

    // Every vertex about to change is recorded in the tracker first (undo).
    void Initialize(VFTriangleMesh* pMesh, MeshChangeTracker* pTracker);
    // Holes left by failed pairings are filled when they have fewer than
    // nMaxHoleSize vertices and lie wholly on the mesh's open boundary.
    void SetHoleFilling(bool bFillHoles, int nMaxHoleSize);

    // False when either loop is empty (or, in corresponding mode, when the
    // counts differ), else true after the weld however many pairs were
    // welded. The second loop is taken in reverse order.
    bool WeldLoops(const std::vector<unsigned>& vLoop1, const std::vector<unsigned>& vLoop2, bool bBridge,
                   bool bCorresponding);
    // For spans whose relative direction is still to be found.
    bool WeldSpans(const std::vector<unsigned>& vSpan1, const std::vector<unsigned>& vSpan2, bool bCorresponding);

    // Index in vVertices of the vertex nearest to the point (first of equal
    // minima), -1 for an empty list.
    int FindNearestVertex(const Vector3f& vPoint, const std::vector<unsigned>& vVertices) const;
    // Smallest distance between a vertex of A and one of B; with an empty
    // list the distance is sqrt(FLT_MAX) and the indices are not written.
    float FindClosestVertexPair(const std::vector<unsigned>& vA, const std::vector<unsigned>& vB, float& fDistance,
                                int& nIndexA, int& nIndexB) const;
    // True when no edge of the span is shorter than 1e-5 times its mean
    // edge length; each shorter edge is reported to the debug output.
    bool DebugCheckEdgeSpan(const std::vector<unsigned>& vSpan, bool bClosed) const;

    VFTriangleMesh* m_pMesh = nullptr;
    MeshChangeTracker* m_pChangeTracker = nullptr;
    bool m_bFillHoles = false;
    int m_nMaxHoleSize = 5;

private:
    // L1 against the already ordered second list R.
    bool Weld(const std::vector<unsigned>& L1, const std::vector<unsigned>& R, bool bBridge, bool bCorresponding);
};

} // namespace gsk
