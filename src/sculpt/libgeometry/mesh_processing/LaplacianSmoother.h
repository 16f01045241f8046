#pragma once
// Laplacian smoothing of a mesh's vertices, uniform or cotan weighted,
// optionally limited to a selected region; fixed vertices never move.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <set>
#include <vector>

namespace gsk {

class MeshSelection;
class VFTriangleMesh;

class LaplacianSmoother
{
public:
    struct VertexRecord {
        unsigned nVertex = 0;
        bool bFixed = false;
        Vector3f vPosition;
        float fLaplacianLengthSquared = 0;
        // The one-ring in winding order, filled once.
        std::vector<unsigned> vNeighbours;
        std::vector<float> vWeights;
        std::vector<Vector3f> vOffsets;
    };

    LaplacianSmoother() = default;
    void Initialize(VFTriangleMesh* pMesh);
    void SetRegion(MeshSelection& selection);
    void Rebuild();
    void Refresh();
    void Smooth(int nIterations, float fStep);
    void SmoothWeighted(int nIterations, float fStep);
    void SmoothTaubin(int nIterations, float fPassBand, float fLambda);

    // 1 cotan weights, any other value uniform weights.
    int m_nWeightScheme = 0;

private:
    VFTriangleMesh* m_pMesh = nullptr;
    std::set<unsigned> m_Triangles;
    std::set<unsigned> m_Vertices;
    std::vector<VertexRecord> m_vRecords;
    float m_fLargestOffset = 0;
};

} // namespace gsk
