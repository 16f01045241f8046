// Fin erosion of the refinement engine: triangles that hang on at most one
// neighbour are removed, and the erosion continues into neighbours that the
// removal leaves hanging, so a free strip is eaten from its loose end.

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/MeshChangeTracker.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshRefinement.h"

#include <vector>

namespace gsk {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/MeshRefinement";
constexpr unsigned kInvalid = IMesh::InvalidID;

// The neighbours across the three edges that exist, in edge order.
int ExistingNeighbours(const VFTriangleMesh& mesh, unsigned tID, unsigned vOut[3])
{
    unsigned vNbrs[3];
    mesh.GetTriNeighbours(tID, vNbrs);
    int n = 0;
    for (unsigned t : vNbrs)
        if (t != kInvalid && mesh.IsTriangle(t))
            vOut[n++] = t;
    return n;
}

} // namespace

bool MeshRefinement::IsEligibleFin(unsigned tID) const
{
    if (!m_pMesh->IsTriangle(tID))
        return false;
    unsigned vNbrs[3];
    if (ExistingNeighbours(*m_pMesh, tID, vNbrs) > 1)
        return false;
    const unsigned* v = m_pMesh->GetTriangle(tID);
    if (m_bPreserveROIBoundary)
        for (int j = 0; j < 3; ++j)
            if (m_ROIBorderVertices.count(v[j]))
                return false;
    if (m_eBoundaryRefineMode != FreeBoundary)
        for (int j = 0; j < 3; ++j)
            if (m_pMesh->IsBoundaryEdge(v[j], v[(j + 1) % 3]))
                return false;
    return true;
}

void MeshRefinement::RemoveFins(bool bAlways)
{
    std::vector<unsigned> vStack;
    for (unsigned t : m_ROITriangles)
        if (IsEligibleFin(t))
            vStack.push_back(t);
    while (!vStack.empty()) {
        const unsigned t = vStack.back();
        vStack.pop_back();
        if (!m_pMesh->IsTriangle(t))
            continue;
        unsigned vNbrs[3];
        const int nNbrs = ExistingNeighbours(*m_pMesh, t, vNbrs);
        if (!m_bPreserveROIBoundary)
            for (int k = 0; k < nNbrs; ++k)
                AddTriangleToROI(vNbrs[k]);
        unsigned v[3];
        m_pMesh->GetTriangle(t, v);
        if (m_pChangeTracker)
            m_pChangeTracker->SaveTriangle(t);
        m_pMesh->RemoveTriangle(t);
        RemoveFromROI(t);
        m_vRemovedTriangles.push_back(t);
        for (unsigned w : v)
            if (!m_pMesh->IsVertex(w)) {
                m_ROIVertices.erase(w);
                m_vRemovedVertices.push_back(w);
            }
        for (UVLayerMesh* pLayer : m_vUVLayers)
            if (pLayer->IsTriangle(t))
                pLayer->RemoveTriangle(t);
        // A fin hangs on at most one neighbour.
        for (int k = 1; k < nNbrs; ++k) {
            const unsigned tNbr = vNbrs[k];
            lgASSERT(tNbr == IMesh::InvalidID);
        }
        const unsigned n = nNbrs > 0 ? vNbrs[0] : kInvalid;
        if (n == kInvalid && !bAlways)
            continue;
        if (m_bEmitChangeSignals)
            m_sigFinRemoved(v[0], v[1], v[2], t, n);
        for (int k = 0; k < nNbrs; ++k)
            if (IsEligibleFin(vNbrs[k]))
                vStack.push_back(vNbrs[k]);
    }
}

} // namespace gsk
