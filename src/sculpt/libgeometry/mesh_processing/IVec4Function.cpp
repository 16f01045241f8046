#include "sculpt/libgeometry/mesh_processing/IVec4Function.h"

namespace gsk {

Color4f IFunctionPointNormalToVec4::Evaluate(const Vector3f& vPoint, const Vector3f& vNormal)
{
    return Evaluate(vPoint[0], vPoint[1], vPoint[2], vNormal[0], vNormal[1], vNormal[2]);
}

void IFunctionPointNormalToVec4::EvaluateBatch(const float* pPoints, const float* pNormals, unsigned nCount,
                                               float* pOut)
{
    for (unsigned i = 0; i < nCount; ++i) {
        const float* p = pPoints + 3 * i;
        const float* n = pNormals + 3 * i;
        const Color4f c = Evaluate(p[0], p[1], p[2], n[0], n[1], n[2]);
        for (int k = 0; k < 4; ++k)
            pOut[4 * i + k] = c[k];
    }
}

void IFunctionPointNormalToVec4::EvaluateBatchPacked(const float* pPoints, const float* pNormals, unsigned nCount,
                                                     Color4f* pOut)
{
    for (unsigned i = 0; i < nCount; ++i) {
        const float* p = pPoints + 3 * i;
        const float* n = pNormals + 3 * i;
        pOut[i] = Evaluate(p[0], p[1], p[2], n[0], n[1], n[2]);
    }
}

Color4f IFunctionUVToVec4::Evaluate(const Vector2f& vUV)
{
    return Evaluate(vUV[0], vUV[1]);
}

void IFunctionUVToVec4::EvaluateBatch(const float* pUVs, unsigned nCount, float* pOut)
{
    for (unsigned i = 0; i < nCount; ++i) {
        const Color4f c = Evaluate(pUVs[2 * i], pUVs[2 * i + 1]);
        for (int k = 0; k < 4; ++k)
            pOut[4 * i + k] = c[k];
    }
}

void IFunctionUVToVec4::EvaluateBatchPacked(const float* pUVs, unsigned nCount, Color4f* pOut)
{
    for (unsigned i = 0; i < nCount; ++i)
        pOut[i] = Evaluate(pUVs[2 * i], pUVs[2 * i + 1]);
}

} // namespace gsk
