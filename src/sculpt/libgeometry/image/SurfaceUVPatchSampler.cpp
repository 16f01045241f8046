// Sampling a surface function over a UV patch: the grid around the patch's
// UV bounds, lattice sampling of each UV triangle, batch evaluation, the
// Gaussian splat and the export.

#include "sculpt/libgeometry/image/SurfaceUVPatchSampler.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/IUVSource.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/IVec4Function.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace gsk {
namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/image/SurfaceUVPatchSampler";

constexpr float kThird = 0.33333334f;
constexpr float kEpsilon = 1.1920929e-7f;

// The UV point's weights of P2 (t) and P1 (u); inside with an edge tolerance.
bool PointInTriangle2(const Vector2f& X, const Vector2f& P0, const Vector2f& P1, const Vector2f& P2)
{
    const Vector2f a = P1 - P0, b = P2 - P0, w = X - P0;
    const float aa = a.Dot(a), ab = a.Dot(b), bb = b.Dot(b), aw = a.Dot(w), bw = b.Dot(w);
    const float inv = 1.0f / (aa * bb - ab * ab);
    const float t = (aa * bw - ab * aw) * inv;
    const float u = (bb * aw - ab * bw) * inv;
    return t > -kEpsilon && u > -kEpsilon && u + t < 1.0000001f;
}

// Weights of P0, P1, P2 for X.
void BarycentricCoords2(const Vector2f& X, const Vector2f& P0, const Vector2f& P1, const Vector2f& P2, float bary[3])
{
    const Vector2f a = P1 - P0, b = P2 - P0, w = X - P0;
    const float aa = a.Dot(a), ab = a.Dot(b), bb = b.Dot(b), aw = a.Dot(w), bw = b.Dot(w);
    const float inv = 1.0f / (aa * bb - ab * ab);
    bary[2] = (aa * bw - ab * aw) * inv;
    bary[1] = (bb * aw - ab * bw) * inv;
    bary[0] = 1 - bary[1] - bary[2];
}

std::vector<float> GaussianKernel(int r)
{
    const int kSize = 2 * r + 1;
    const float sigma = float(r) / 3.0f;
    std::vector<float> kernel(std::size_t(kSize * kSize));
    float sum = 0;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const float w = std::exp(-float(dy * dy + dx * dx) / (2 * sigma * sigma));
            kernel[std::size_t((dy + r) * kSize + (dx + r))] = w;
            sum += w;
        }
    for (float& w : kernel)
        w /= sum;
    return kernel;
}
} // namespace

void SurfaceUVPatchSampler::Initialize(VFTriangleMesh* pMesh, IUVSource* pUVSource)
{
    m_pMesh = pMesh;
    m_pUVSource = pUVSource;
    m_bTrianglesSet = false;
}

void SurfaceUVPatchSampler::SetTriangles(const std::vector<unsigned>& vTriangles)
{
    m_vTriangles = vTriangles;
    m_bTrianglesSet = true;
}

void SurfaceUVPatchSampler::SetResolution(unsigned nResolution)
{
    m_fResolution = float(nResolution);
}

void SurfaceUVPatchSampler::SetScalarFunction(IFunctionPointNormalToScalar* pFunction, float fDefault)
{
    m_pScalarFunction = pFunction;
    m_eFunctionMode = 0;
    m_nCurChannels = 1;
    m_vDefaultValues[0] = fDefault;
}

void SurfaceUVPatchSampler::SetPointNormalFunction(IFunctionPointNormalToVec4* pFunction, const float vDefaults[4])
{
    m_pPointNormalFunction = pFunction;
    m_eFunctionMode = 1;
    m_nCurChannels = 4;
    std::copy(vDefaults, vDefaults + 4, m_vDefaultValues);
}

void SurfaceUVPatchSampler::SetUVFunction(IFunctionUVToVec4* pFunction, const float vDefaults[4])
{
    m_pUVFunction = pFunction;
    m_eFunctionMode = 2;
    m_nCurChannels = 4;
    std::copy(vDefaults, vDefaults + 4, m_vDefaultValues);
}

void SurfaceUVPatchSampler::ComputeGrid()
{
    m_UVBounds = Box2f{{FLT_MAX, FLT_MAX}, {-FLT_MAX, -FLT_MAX}};
    if (!m_bTrianglesSet) {
        m_vTriangles.clear();
        for (unsigned t : m_pMesh->Triangles())
            m_vTriangles.push_back(t);
    }
    m_vUVTriangles.clear();
    for (unsigned t : m_vTriangles)
        if (m_pUVSource->HasTriangleUVs(t))
            m_vUVTriangles.push_back(t);
    for (unsigned t : m_vUVTriangles) {
        Vector2f uv[3];
        m_pUVSource->GetTriangleUVs(t, uv);
        for (const Vector2f& p : uv)
            for (int c = 0; c < 2; ++c) {
                m_UVBounds.Min[c] = std::min(m_UVBounds.Min[c], p[c]);
                m_UVBounds.Max[c] = std::max(m_UVBounds.Max[c], p[c]);
            }
    }
    if (m_vUVTriangles.empty()) {
        // Nothing to sample: an empty grid.
        std::fill(m_TextureRect, m_TextureRect + 4, 0);
        std::fill(m_GridRect, m_GridRect + 4, 0);
        m_vGridOrigin = Vector2f(0, 0);
        m_nGridWidth = m_nGridHeight = 0;
        return;
    }
    const float R = m_fResolution;
    const int x0 = std::max(0, int(std::floor(R * m_UVBounds.Min[0])) - m_nBorder);
    const int y0 = std::max(0, int(std::floor(R * m_UVBounds.Min[1])) - m_nBorder);
    const int x1 = int(std::ceil(R * m_UVBounds.Max[0])) + m_nBorder;
    const int y1 = int(std::ceil(R * m_UVBounds.Max[1])) + m_nBorder;
    m_vGridOrigin = Vector2f(float(-x0), float(-y0));
    m_nGridWidth = x1 - x0;
    m_nGridHeight = y1 - y0;
    const int texture[4] = {x0, y0, x1, y1}, grid[4] = {0, 0, m_nGridWidth, m_nGridHeight};
    std::copy(texture, texture + 4, m_TextureRect);
    std::copy(grid, grid + 4, m_GridRect);
}

bool SurfaceUVPatchSampler::GetTriangleGridUVs(unsigned tID, Vector2f vGridUVs[3]) const
{
    Vector2f uv[3];
    if (!m_pUVSource->HasTriangleUVs(tID) || !m_pUVSource->GetTriangleUVs(tID, uv))
        return false;
    for (int k = 0; k < 3; ++k)
        vGridUVs[k] = uv[k] * m_fResolution + m_vGridOrigin;
    return true;
}

void SurfaceUVPatchSampler::SampleTriangle(unsigned tID, float s)
{
    Vector2f P[3];
    const bool bOK = GetTriangleGridUVs(tID, P);
    lgASSERT(bOK);
    if (!bOK)
        return; // no corners to sample
    const float e[3] = {(P[0] - P[1]).SquaredLength(), (P[1] - P[2]).SquaredLength(), (P[2] - P[0]).SquaredLength()};
    const int k = e[0] > e[1] ? (e[0] > e[2] ? 0 : 2) : (e[1] > e[2] ? 1 : 2);
    const Vector2f Q = P[k], End = P[(k + 1) % 3], O = P[(k + 2) % 3];
    Vector2f d = End - Q;
    float A = d.Length();
    if (A <= 1e-6f) {
        d = Vector2f(0, 0);
        A = 0;
    } else {
        d = d / A;
    }
    Vector2f n(d.Y(), -d.X());
    n.Normalize();
    if (n.Dot(O - Q) < 0)
        n = -n;
    const float L = n.Dot(O - Q);
    const Vector2f C = (P[0] + P[1] + P[2]) * kThird;

    if (e[0] < 0.1f * s && e[1] < 0.1f * s && e[2] < 0.1f * s) {
        const float bary[3] = {kThird, kThird, kThird};
        AddSample(tID, C, bary);
        return;
    }
    bool any = false;
    for (int i = 0; float(i) * s <= L; ++i)
        for (int j = 0; float(j) * s <= A; ++j) {
            Vector2f X = Q + d * (float(j) * s) + n * (float(i) * s);
            if (!PointInTriangle2(X, P[0], P[1], P[2]))
                continue;
            any = true;
            Vector2f toC = C - X;
            if (toC.Length() > 1e-6f) {
                toC.Normalize();
                X = X + toC * (0.25f * s);
            }
            float bary[3];
            BarycentricCoords2(X, P[0], P[1], P[2], bary);
            AddSample(tID, X, bary);
        }
    if (!any)
        for (int c = 0; c < 3; ++c) {
            float bary[3] = {0, 0, 0};
            bary[c] = 1;
            AddSample(tID, P[c], bary);
        }
}

void SurfaceUVPatchSampler::BuildBatchSamplePoints()
{
    m_nEvaluations = 0;
    ComputeGrid();
    const std::size_t N = std::size_t(m_nGridWidth) * std::size_t(m_nGridHeight);
    for (int c = 0; c < 4; ++c)
        m_vChannelGrids[c].assign(c < m_nCurChannels ? N : 0, m_vDefaultValues[c]);
    m_vWeights.assign(N, 0.0f);
    m_vValid.assign(N, false);
    m_vCellSamples.assign(N, {});
    for (unsigned t : m_vUVTriangles)
        SampleTriangle(t, m_fSampleSpacing);
    m_vBatchSamplePoints.clear();
    for (int y = 0; y < m_nGridHeight; ++y)
        for (int x = 0; x < m_nGridWidth; ++x)
            GetCellSamples(x, y, m_vBatchSamplePoints, true);
}

void SurfaceUVPatchSampler::EvaluateArrays(const float* pUVs, const float* pPositions, const float* pNormals,
                                           unsigned nCount, float* pValues)
{
    m_nEvaluations += int(nCount);
    if (m_eFunctionMode == 0 && m_pScalarFunction) {
        m_pScalarFunction->EvaluateBatch(pPositions, pNormals, nCount, pValues);
    } else if (m_eFunctionMode == 1 && m_pPointNormalFunction) {
        m_pPointNormalFunction->EvaluateBatch(pPositions, pNormals, nCount, pValues);
    } else if (m_eFunctionMode == 2 && m_pUVFunction) {
        m_pUVFunction->EvaluateBatch(pUVs, nCount, pValues);
    } else {
        for (unsigned i = 0; i < nCount; ++i)
            for (int c = 0; c < m_nCurChannels; ++c)
                pValues[std::size_t(i) * std::size_t(m_nCurChannels) + std::size_t(c)] = m_vDefaultValues[c];
    }
}

void SurfaceUVPatchSampler::EvaluateSamples(const std::vector<SurfaceSample>& vSamplePoints,
                                            std::vector<float>& vValues)
{
    lgASSERT(vSamplePoints.size() != 0);
    if (vSamplePoints.empty())
        return;
    const std::size_t N = vSamplePoints.size();
    std::vector<float> uvs(2 * N), positions(3 * N), normals(3 * N);
    for (std::size_t i = 0; i < N; ++i) {
        const SurfaceSample& s = vSamplePoints[i];
        for (int c = 0; c < 2; ++c)
            uvs[2 * i + std::size_t(c)] = m_fResolution == 0 ? FLT_MAX : s.uv[c] / m_fResolution;
        for (int c = 0; c < 3; ++c) {
            positions[3 * i + std::size_t(c)] = s.position[c];
            normals[3 * i + std::size_t(c)] = s.normal[c];
        }
    }
    vValues.resize(N * std::size_t(std::max(m_nCurChannels, 1)));
    EvaluateArrays(uvs.data(), positions.data(), normals.data(), unsigned(N), vValues.data());
}

void SurfaceUVPatchSampler::EvaluateBatch()
{
    if (m_vBatchSamplePoints.empty()) {
        lgASSERT(m_vBatchSamplePoints.size() != 0);
        return;
    }
    std::vector<float> values;
    EvaluateSamples(m_vBatchSamplePoints, values);
    const std::size_t nCount = values.size() / std::size_t(std::max(m_nCurChannels, 1));
    lgASSERT(nCount == m_vBatchSamplePoints.size());
    m_vBatchSampleValues = std::move(values);
}

void SurfaceUVPatchSampler::SetBatchSampleValues(const float* pValues, unsigned nCount)
{
    lgASSERT(nCount == m_vBatchSamplePoints.size());
    m_vBatchSampleValues.assign(pValues, pValues + std::size_t(nCount) * std::size_t(m_nCurChannels));
}

void SurfaceUVPatchSampler::EvaluateSample(const Vector2f& vGridPos, const Vector3f& vPosition,
                                           const Vector3f& vNormal, float* pValues)
{
    ++m_nEvaluations;
    if (m_eFunctionMode == 0 && m_pScalarFunction) {
        pValues[0] = m_pScalarFunction->Evaluate(vPosition, vNormal);
    } else if (m_eFunctionMode == 1 && m_pPointNormalFunction) {
        const Color4f c = m_pPointNormalFunction->Evaluate(vPosition, vNormal);
        std::copy(&c.r, &c.r + 4, pValues);
    } else if (m_eFunctionMode == 2 && m_pUVFunction) {
        const Vector2f uv = m_fResolution == 0 ? Vector2f(FLT_MAX, FLT_MAX) : vGridPos / m_fResolution;
        const Color4f c = m_pUVFunction->Evaluate(uv);
        std::copy(&c.r, &c.r + 4, pValues);
    } else {
        std::copy(m_vDefaultValues, m_vDefaultValues + m_nCurChannels, pValues);
    }
}

void SurfaceUVPatchSampler::SplatSample(const float* pValues, const SurfaceSample& sample, int nRadius,
                                        const std::vector<float>& vKernel)
{
    for (int c = 0; c < m_nCurChannels; ++c)
        if (!std::isfinite(pValues[c]))
            return;
    int cx = 0, cy = 0;
    GetCell(sample.uv, cx, cy);
    const int kSize = 2 * nRadius + 1;
    for (int dy = -nRadius; dy <= nRadius; ++dy)
        for (int dx = -nRadius; dx <= nRadius; ++dx) {
            const int x = cx + dx, y = cy + dy;
            if (x < 0 || y < 0 || x >= m_nGridWidth || y >= m_nGridHeight)
                continue;
            const int kIndex = (dy + nRadius) * kSize + (dx + nRadius);
            const int nIndex = x + y * m_nGridWidth;
            lgASSERT(kIndex < kSize * kSize);
            lgASSERT(nIndex < m_nGridHeight * m_nGridWidth);
            const float w = vKernel[std::size_t(kIndex)];
            for (int c = 0; c < m_nCurChannels; ++c)
                m_vChannelGrids[c][std::size_t(nIndex)] += pValues[c] * w;
            m_vWeights[std::size_t(nIndex)] += w;
        }
}

void SurfaceUVPatchSampler::SplatSamples(const std::vector<SurfaceSample>& vSamples, const std::vector<float>& vValues,
                                         int nRadius, const std::vector<float>& vKernel)
{
    const std::size_t stride = std::size_t(std::max(m_nCurChannels, 1));
    for (std::size_t i = 0; i < vSamples.size() && (i + 1) * stride <= vValues.size(); ++i) {
        const float* values = &vValues[i * stride];
        if (!IsValidValue(values))
            continue;
        SplatSample(values, vSamples[i], nRadius, vKernel);
    }
}

void SurfaceUVPatchSampler::NormalizeByWeights()
{
    for (std::size_t i = 0; i < m_vWeights.size(); ++i) {
        if (!(m_vWeights[i] > 0))
            continue;
        for (int c = 0; c < m_nCurChannels; ++c)
            m_vChannelGrids[c][i] /= m_vWeights[i];
        m_vValid[i] = true;
    }
}

void SurfaceUVPatchSampler::SplatBatchValues()
{
    lgASSERT(m_vBatchSampleValues.size() == m_vBatchSamplePoints.size() * m_nCurChannels);
    const std::vector<float> kernel = GaussianKernel(m_nKernelRadius);
    SplatSamples(m_vBatchSamplePoints, m_vBatchSampleValues, m_nKernelRadius, kernel);
    NormalizeByWeights();
}

void SurfaceUVPatchSampler::SplatCellSamples(int nRadius, const std::vector<float>& vKernel, bool bAverage)
{
    std::vector<SurfaceSample> samples;
    for (int y = 0; y < m_nGridHeight; ++y)
        for (int x = 0; x < m_nGridWidth; ++x)
            GetCellSamples(x, y, samples, bAverage);
    if (samples.empty())
        return;
    std::vector<float> values;
    EvaluateSamples(samples, values);
    SplatSamples(samples, values, nRadius, vKernel);
}

void SurfaceUVPatchSampler::Compute()
{
    m_nEvaluations = 0;
    ComputeGrid();
    const std::size_t N = std::size_t(m_nGridWidth) * std::size_t(m_nGridHeight);
    for (int c = 0; c < 4; ++c)
        m_vChannelGrids[c].assign(c < m_nCurChannels ? N : 0, m_vDefaultValues[c]);
    m_vWeights.assign(N, 0.0f);
    m_vValid.assign(N, false);
    m_vCellSamples.assign(N, {});
    for (unsigned t : m_vUVTriangles)
        SampleTriangle(t, m_fSampleSpacing);
    SplatCellSamples(m_nKernelRadius, GaussianKernel(m_nKernelRadius), true);
    NormalizeByWeights();
}

void SurfaceUVPatchSampler::ComputeScalarBatch(IFunctionPointNormalToScalar* pFunction, float fDefault)
{
    SetScalarFunction(pFunction, fDefault);
    BuildBatchSamplePoints();
    EvaluateBatch();
    SplatBatchValues();
}

void SurfaceUVPatchSampler::InitializeConstant(int nChannels, const float* pValues)
{
    if (nChannels == 1) {
        m_eFunctionMode = 0;
        m_nCurChannels = 1;
        m_vDefaultValues[0] = pValues[0];
    } else if (nChannels == 4) {
        m_eFunctionMode = 1;
        m_nCurChannels = 4;
        std::copy(pValues, pValues + 4, m_vDefaultValues);
    }
    ComputeGrid();
    const std::size_t N = std::size_t(m_nGridWidth) * std::size_t(m_nGridHeight);
    for (int c = 0; c < 4; ++c)
        m_vChannelGrids[c].assign(c < m_nCurChannels ? N : 0, c < m_nCurChannels ? m_vDefaultValues[c] : 0.0f);
    m_vWeights.assign(N, 1.0f);
    m_vValid.assign(N, true);
}

void SurfaceUVPatchSampler::AccumulateCell(int nCol, int nRow)
{
    if (nCol < 0 || nRow < 0 || nCol >= m_nGridWidth || nRow >= m_nGridHeight)
        return;
    const std::size_t index = std::size_t(nCol) + std::size_t(nRow) * std::size_t(m_nGridWidth);
    float values[4];
    for (const SurfaceSample& s : m_vCellSamples[index]) {
        EvaluateSample(s.uv, s.position, s.normal, values);
        if (!IsValidValue(values))
            continue;
        for (int c = 0; c < m_nCurChannels; ++c)
            m_vChannelGrids[c][index] += values[c];
        m_vWeights[index] += 1;
    }
}

float SurfaceUVPatchSampler::NormalizeRange(bool bZeroMin)
{
    float lo = FLT_MAX, hi = -FLT_MAX;
    for (int c = 0; c < m_nCurChannels; ++c)
        for (float v : m_vChannelGrids[c]) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    if (bZeroMin)
        lo = 0;
    float range = hi - lo;
    if (range == 0)
        range = 1;
    for (int c = 0; c < m_nCurChannels; ++c)
        for (float& v : m_vChannelGrids[c])
            v = (v - lo) / range;
    return hi;
}

float SurfaceUVPatchSampler::GetMaxValue() const
{
    float hi = -FLT_MAX;
    for (int c = 0; c < m_nCurChannels; ++c)
        for (float v : m_vChannelGrids[c])
            hi = std::max(hi, v);
    return hi;
}

int SurfaceUVPatchSampler::GetCellIndex(const Vector2f& vGridPos, int nStride) const
{
    int x = 0, y = 0;
    GetCell(vGridPos, x, y);
    return nStride * (x + y * m_nGridWidth);
}

Vector2f SurfaceUVPatchSampler::GetCellCenter(int nCol, int nRow) const
{
    return Vector2f(float(nCol) + 0.5f, float(nRow) + 0.5f);
}

namespace {
// Grid channel of each output channel; false (after the report) for a
// combination other than 1 -> 1, 1 -> 4 and 4 -> 4, mapped one to one.
void ChannelMap(int nGridChannels, int nChannels, std::vector<int>& map)
{
    map.assign(std::size_t(std::max(nChannels, 0)), 0);
    if (nGridChannels == 1 && (nChannels == 1 || nChannels == 4))
        return;
    if (nGridChannels == 4 && nChannels == 4) {
        for (int k = 0; k < 4; ++k)
            map[std::size_t(k)] = k;
        return;
    }
    lgASSERT(false);
    for (int k = 0; k < nChannels; ++k)
        map[std::size_t(k)] = k;
}
} // namespace

void SurfaceUVPatchSampler::ExportImage8(std::vector<std::uint8_t>& vBytes, int& nWidth, int& nHeight, int nChannels,
                                         std::vector<bool>* pValidMask) const
{
    std::vector<int> map;
    ChannelMap(m_nCurChannels, nChannels, map);
    nWidth = m_nGridWidth;
    nHeight = m_nGridHeight;
    const std::size_t N = std::size_t(nWidth) * std::size_t(nHeight);
    vBytes.assign(N * std::size_t(std::max(nChannels, 0)), 0);
    for (std::size_t i = 0; i < N; ++i)
        for (int k = 0; k < nChannels; ++k) {
            const std::vector<float>& grid = m_vChannelGrids[map[std::size_t(k)]];
            const float v = i < grid.size() ? grid[i] : 0.0f; // a missing channel exports as 0
            const float f = 255.0f * v; // truncated toward zero; NaN gives 0
            vBytes[i * std::size_t(nChannels) + std::size_t(k)] =
                std::uint8_t(f >= 255.0f ? 255 : (f > 0.0f ? int(f) : 0));
        }
    if (pValidMask)
        *pValidMask = m_vValid;
}

void SurfaceUVPatchSampler::ExportImageFloat(std::vector<float>& vValues, int& nWidth, int& nHeight, int nChannels,
                                             std::vector<bool>* pValidMask) const
{
    std::vector<int> map;
    ChannelMap(m_nCurChannels, nChannels, map);
    nWidth = m_nGridWidth;
    nHeight = m_nGridHeight;
    const std::size_t N = std::size_t(nWidth) * std::size_t(nHeight);
    vValues.assign(N * std::size_t(std::max(nChannels, 0)), 0.0f);
    for (std::size_t i = 0; i < N; ++i)
        for (int k = 0; k < nChannels; ++k) {
            const std::vector<float>& grid = m_vChannelGrids[map[std::size_t(k)]];
            vValues[i * std::size_t(nChannels) + std::size_t(k)] = i < grid.size() ? grid[i] : 0.0f;
        }
    if (pValidMask)
        *pValidMask = m_vValid;
}

} // namespace gsk
