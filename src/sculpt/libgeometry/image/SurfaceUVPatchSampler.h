#pragma once
// Samples a function of the surface (a scalar or four-channel function of
// point and normal, or a four-channel function of UV) over the UV layout of
// a set of triangles into a texel grid: each triangle is sampled on a
// lattice, samples are averaged per texel, evaluated (in one batch) and
// splatted with a Gaussian kernel, and the grid normalised by the weights.
// The mesh, UV source and functions are the caller's.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <cstdint>
#include <vector>

namespace gsk {

class IFunctionPointNormalToVec4;
class IFunctionUVToVec4;
class IUVSource;
class VFTriangleMesh;

// A scalar function of a surface point and its normal.
class IFunctionPointNormalToScalar
{
public:
    virtual ~IFunctionPointNormalToScalar() = default;
    virtual float Evaluate(const Vector3f& vPoint, const Vector3f& vNormal) = 0;
    // Packed positions and normals (3 floats each), one float per point.
    virtual void EvaluateBatch(const float* pPositions, const float* pNormals, unsigned nCount, float* pOut) = 0;
};

// One sample: grid position (texels from the grid origin), the point on the
// triangle and the triangle's unit face normal.
struct SurfaceSample
{
    Vector2f uv;
    Vector3f position;
    Vector3f normal;
};

class SurfaceUVPatchSampler
{
public:
    SurfaceUVPatchSampler();

    // ---- set-up ----
    void Initialize(VFTriangleMesh* pMesh, IUVSource* pUVSource);
    void SetTriangles(const std::vector<unsigned>& vTriangles);
    void SetResolution(unsigned nResolution);
    void SetScalarFunction(IFunctionPointNormalToScalar* pFunction, float fDefault);
    void SetPointNormalFunction(IFunctionPointNormalToVec4* pFunction, const float vDefaults[4]);
    void SetUVFunction(IFunctionUVToVec4* pFunction, const float vDefaults[4]);
    void InitializeConstant(int nChannels, const float* pValues);

    // ---- computation ----
    void ComputeGrid();
    void BuildBatchSamplePoints();
    void EvaluateBatch();
    // Asserts "nCount == m_vBatchSamplePoints.size()".
    void SetBatchSampleValues(const float* pValues, unsigned nCount);
    void SplatBatchValues();
    void Compute();
    void ComputeScalarBatch(IFunctionPointNormalToScalar* pFunction, float fDefault);
    void AccumulateCell(int nCol, int nRow);
    void NormalizeByWeights();
    float NormalizeRange(bool bZeroMin);
    float GetMaxValue() const;

    // ---- lower-level steps ----
    void SampleTriangle(unsigned tID, float fSpacing);
    bool GetTriangleGridUVs(unsigned tID, Vector2f vGridUVs[3]) const;
    // w0 P0 + w1 P1 + w2 P2 and the triangle's unit normal.
    void EvaluateSurfacePoint(unsigned tID, const float vBary[3], Vector3f& vPosition, Vector3f& vNormal) const;
    void AddSample(unsigned tID, const Vector2f& vGridPos, const float vBary[3]);
    void GetCellSamples(int nCol, int nRow, std::vector<SurfaceSample>& vOut, bool bAverage) const;
    void EvaluateSamples(const std::vector<SurfaceSample>& vSamples, std::vector<float>& vValues);
    void EvaluateArrays(const float* pUVs, const float* pPositions, const float* pNormals, unsigned nCount,
                        float* pValues);
    void EvaluateSample(const Vector2f& vGridPos, const Vector3f& vPosition, const Vector3f& vNormal, float* pValues);
    void SplatSamples(const std::vector<SurfaceSample>& vSamples, const std::vector<float>& vValues, int nRadius,
                      const std::vector<float>& vKernel);
    void SplatSample(const float* pValues, const SurfaceSample& sample, int nRadius, const std::vector<float>& vKernel);
    void SplatCellSamples(int nRadius, const std::vector<float>& vKernel, bool bAverage);
    bool IsValidValue(const float* pValues) const;
    void GetCell(const Vector2f& vGridPos, int& nCol, int& nRow) const;
    int GetCellIndex(const Vector2f& vGridPos, int nStride) const;
    Vector2f GetCellCenter(int nCol, int nRow) const;

    // ---- results ----
    // The texture-pixel rectangle, or (0, 0, W, H).
    const int* GetGridRect(bool bTexturePixels) const { return bTexturePixels ? m_TextureRect : m_GridRect; }
    void ExportImage8(std::vector<std::uint8_t>& vBytes, int& nWidth, int& nHeight, int nChannels,
                      std::vector<bool>* pValidMask) const;
    void ExportImageFloat(std::vector<float>& vValues, int& nWidth, int& nHeight, int nChannels,
                          std::vector<bool>* pValidMask) const;

    VFTriangleMesh* m_pMesh = nullptr;
    IUVSource* m_pUVSource = nullptr;
    std::vector<unsigned> m_vTriangles;
    bool m_bTrianglesSet = false;
    std::vector<unsigned> m_vUVTriangles;
    IFunctionPointNormalToScalar* m_pScalarFunction = nullptr;
    IFunctionPointNormalToVec4* m_pPointNormalFunction = nullptr;
    IFunctionUVToVec4* m_pUVFunction = nullptr;
    // 0 scalar, 1 point-normal, 2 UV, other: no function.
    int m_eFunctionMode = -1;
    float m_vDefaultValues[4] = {0, 0, 0, 0};
    int m_nCurChannels = 0;
    Box2f m_UVBounds;
    Vector2f m_vGridOrigin;
    float m_fResolution = 0;
    int m_nBorder = 2;
    int m_TextureRect[4] = {0, 0, 0, 0};
    int m_GridRect[4] = {0, 0, 0, 0};
    int m_nGridWidth = 0;
    int m_nGridHeight = 0;
    std::vector<float> m_vChannelGrids[4];
    std::vector<float> m_vWeights;
    std::vector<bool> m_vValid;
    float m_fSampleSpacing = 0.8f;
    int m_nKernelRadius = 3;
    std::vector<std::vector<SurfaceSample>> m_vCellSamples;
    std::vector<SurfaceSample> m_vBatchSamplePoints;
    std::vector<float> m_vBatchSampleValues;
    int m_nEvaluations = 0;
};

} // namespace gsk
