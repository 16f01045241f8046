// The sampler's construction defaults and its grid cell store: samples are
// filed under the cell of their grid position and read back raw or averaged.
#include "sculpt/libgeometry/image/SurfaceUVPatchSampler.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace gsk {

SurfaceUVPatchSampler::SurfaceUVPatchSampler() = default;

void SurfaceUVPatchSampler::EvaluateSurfacePoint(unsigned tID, const float vBary[3], Vector3f& vPosition,
                                                 Vector3f& vNormal) const
{
    Vector3f corners[3];
    m_pMesh->GetTriVertices(tID, corners);
    vPosition = corners[0] * vBary[0] + corners[1] * vBary[1] + corners[2] * vBary[2];
    vNormal = (corners[1] - corners[0]).Cross(corners[2] - corners[0]);
    vNormal.Normalize();
}

void SurfaceUVPatchSampler::GetCell(const Vector2f& vGridPos, int& nCol, int& nRow) const
{
    // Truncation toward zero, then clamping into the grid.
    nCol = std::clamp(int(vGridPos[0]), 0, std::max(m_nGridWidth - 1, 0));
    nRow = std::clamp(int(vGridPos[1]), 0, std::max(m_nGridHeight - 1, 0));
}

void SurfaceUVPatchSampler::AddSample(unsigned tID, const Vector2f& vGridPos, const float vBary[3])
{
    SurfaceSample sample;
    sample.uv = vGridPos;
    EvaluateSurfacePoint(tID, vBary, sample.position, sample.normal);
    int nCol = 0, nRow = 0;
    GetCell(vGridPos, nCol, nRow);
    const std::size_t nIndex = std::size_t(nCol) + std::size_t(nRow) * std::size_t(m_nGridWidth);
    if (nIndex < m_vCellSamples.size())
        m_vCellSamples[nIndex].push_back(sample);
}

void SurfaceUVPatchSampler::GetCellSamples(int nCol, int nRow, std::vector<SurfaceSample>& vOut, bool bAverage) const
{
    if (nCol < 0 || nRow < 0 || nCol >= m_nGridWidth || nRow >= m_nGridHeight)
        return;
    const std::size_t nIndex = std::size_t(nCol) + std::size_t(nRow) * std::size_t(m_nGridWidth);
    if (nIndex >= m_vCellSamples.size() || m_vCellSamples[nIndex].empty())
        return;
    const std::vector<SurfaceSample>& cell = m_vCellSamples[nIndex];
    if (!bAverage) {
        vOut.insert(vOut.end(), cell.begin(), cell.end());
        return;
    }
    SurfaceSample mean{Vector2f(0, 0), Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    for (const SurfaceSample& s : cell) {
        mean.uv = mean.uv + s.uv;
        mean.position = mean.position + s.position;
        mean.normal = mean.normal + s.normal;
    }
    const float fInverse = 1.0f / float(cell.size());
    mean.uv = mean.uv * fInverse;
    mean.position = mean.position * fInverse;
    mean.normal.Normalize();
    // Normals that cancel out leave no direction: keep the first sample.
    if (std::abs(mean.normal.SquaredLength() - 1.0f) > 0.001f)
        mean = cell.front();
    vOut.push_back(mean);
}

bool SurfaceUVPatchSampler::IsValidValue(const float* pValues) const
{
    const bool bMarksMissing = m_eFunctionMode >= 0 && m_eFunctionMode <= 2;
    return !(bMarksMissing && pValues[0] == FLT_MAX);
}

} // namespace gsk
