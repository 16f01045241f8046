// Explicit (Jacobi) Laplacian smoothing with uniform or cotan weights, and
// Taubin's shrink-free variant: G. Taubin, "A signal processing approach to
// fair surface design", 1995.

#include "sculpt/libgeometry/mesh_processing/LaplacianSmoother.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshSelection.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

#include <algorithm>

namespace gsk {

void LaplacianSmoother::Initialize(VFTriangleMesh* pMesh)
{
    m_pMesh = pMesh;
    Rebuild();
}

void LaplacianSmoother::SetRegion(MeshSelection& selection)
{
    selection.SelectTriangleVertices();
    m_Vertices = selection.Vertices();
    m_Triangles = selection.Triangles();
    Rebuild();
}

void LaplacianSmoother::Rebuild()
{
    m_vRecords.clear();
    for (unsigned v : m_pMesh->Vertices()) {
        if (!m_Vertices.empty() && !m_Vertices.count(v))
            continue;
        VertexRecord record;
        record.nVertex = v;
        record.vPosition = Vector3f(0, 0, 0);
        record.bFixed = m_pMesh->IsBoundaryVertex(v);
        m_vRecords.push_back(std::move(record));
    }
    Refresh();
}

void LaplacianSmoother::Refresh()
{
    m_fLargestOffset = 0;
    for (VertexRecord& r : m_vRecords) {
        m_pMesh->GetVertex(r.nVertex, r.vPosition);
        if (r.bFixed)
            continue;
        if (r.vNeighbours.empty())
            m_pMesh->GetVtxOneRingOrdered(r.nVertex, r.vNeighbours);
        if (m_nWeightScheme == 1)
            MeshUtils::GetCotanWeights(*m_pMesh, r.nVertex, r.vNeighbours, r.vWeights, true);
        else
            MeshUtils::GetUniformWeights(*m_pMesh, r.nVertex, r.vNeighbours, r.vWeights, true);
        r.vOffsets.resize(r.vNeighbours.size());
        Vector3f vAverage(0, 0, 0);
        for (std::size_t k = 0; k < r.vNeighbours.size(); ++k) {
            Vector3f p;
            m_pMesh->GetVertex(r.vNeighbours[k], p);
            r.vOffsets[k] = p - r.vPosition;
            vAverage += p * r.vWeights[k];
        }
        r.fLaplacianLengthSquared = (r.vPosition - vAverage).SquaredLength();
        m_fLargestOffset = std::max(m_fLargestOffset, r.fLaplacianLengthSquared);
    }
}

namespace {

Vector3f Laplacian(const LaplacianSmoother::VertexRecord& r)
{
    Vector3f L(0, 0, 0);
    for (std::size_t k = 0; k < r.vOffsets.size() && k < r.vWeights.size(); ++k)
        L += r.vOffsets[k] * r.vWeights[k];
    return L;
}

} // namespace

void LaplacianSmoother::Smooth(int nIterations, float fStep)
{
    for (int i = 0; i < nIterations; ++i) {
        Refresh();
        for (VertexRecord& r : m_vRecords) {
            if (r.bFixed)
                continue;
            r.vPosition += Laplacian(r) * fStep;
            m_pMesh->SetVertex(r.nVertex, r.vPosition);
        }
    }
}

// With every vertex at its neighbour average the largest offset is 0:
// nothing needs to move then, and nothing does.
void LaplacianSmoother::SmoothWeighted(int nIterations, float fStep)
{
    if (!(m_fLargestOffset > 0))
        return;
    for (int i = 0; i < nIterations; ++i)
        for (VertexRecord& r : m_vRecords) {
            if (r.bFixed)
                continue;
            r.vPosition += Laplacian(r) * (r.fLaplacianLengthSquared / m_fLargestOffset * fStep);
            m_pMesh->SetVertex(r.nVertex, r.vPosition);
        }
}

void LaplacianSmoother::SmoothTaubin(int nIterations, float fPassBand, float fLambda)
{
    const float fMu = fLambda / (fPassBand * fLambda - 1.0f);
    for (int i = 0; i < nIterations; ++i)
        for (float fFactor : {fLambda, fMu}) {
            Refresh();
            for (VertexRecord& r : m_vRecords) {
                if (r.bFixed)
                    continue;
                r.vPosition += Laplacian(r) * fFactor;
                m_pMesh->SetVertex(r.nVertex, r.vPosition);
            }
        }
}

} // namespace gsk
