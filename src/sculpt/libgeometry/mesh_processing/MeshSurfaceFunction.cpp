// Colours of a surface near a mesh: nearest triangle, barycentric weights,
// then a blend of per-vertex values or a texel of the triangle's material.

#include "sculpt/libgeometry/mesh_processing/MeshSurfaceFunction.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/image/Image.h"
#include "sculpt/libgeometry/mesh/MaterialSet.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/spatial/IMeshSpatialDS.h"
#include "sculpt/libmeshtools/Operators/VertexColorFunction.h"

#include <algorithm>
#include <cmath>

namespace gsk {

namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/MeshSurfaceFunction";

Color4f Blend(const IVertexFunction4<float>& function, const unsigned vTri[3], const float vBary[3])
{
    Color4f result(0, 0, 0, 0);
    for (int k = 0; k < 3; ++k) {
        float c[4];
        function.GetValue(vTri[k], c);
        for (int j = 0; j < 4; ++j)
            result[j] += vBary[k] * c[j];
    }
    return result;
}

// The pixel at (u, v), row 0 at v = 0; coordinates outside [0, 1] take the
// nearest edge pixel. Channels the image lacks read as 1.
Color4f Texel(const Image& image, float u, float v)
{
    const auto clampToImage = [](float f, std::uint32_t n) -> std::uint32_t {
        const float scaled = std::trunc(float(n) * f);
        if (!(scaled > 0))
            return 0; // also catches NaN
        return scaled >= float(n - 1) ? n - 1 : std::uint32_t(scaled);
    };
    const std::uint8_t* p = image.GetPixel(clampToImage(u, image.Width()), clampToImage(v, image.Height()));
    Color4f c(1, 1, 1, 1);
    const std::uint32_t nChannels = std::min<std::uint32_t>(image.Channels(), 4);
    for (std::uint32_t j = 0; j < nChannels; ++j)
        c[int(j)] = float(p[j]) / 255.0f;
    return c;
}

} // namespace

MeshSurfaceFunction::MeshSurfaceFunction() = default;

void MeshSurfaceFunction::SetMesh(const VFTriangleMesh* pMesh, IMeshSpatialDS* pSpatial)
{
    m_pMesh = pMesh;
    m_pSpatial = pSpatial;
}

Color4f MeshSurfaceFunction::Evaluate(float x, float y, float z, float nx, float ny, float nz)
{
    const Vector3f vPoint(x, y, z), vNormal(nx, ny, nz);
    Vector3f vNearest;
    unsigned tID = IMesh::InvalidID;
    if (!m_pSpatial || !m_pMesh || !m_pSpatial->FindNearestTriangle(vPoint, vNearest, tID) ||
        !m_pMesh->IsTriangle(tID)) {
        lgASSERT(false);
        return Color4f(0, 0, 0, 0);
    }
    unsigned vTri[3];
    m_pMesh->GetTriangle(tID, vTri);
    Vector3f p[3];
    m_pMesh->GetTriVertices(tID, p);
    float vBary[3];
    BarycentricCoords(p[0], p[1], p[2], vNearest, vBary[0], vBary[1], vBary[2]);
    const Color4f vResult = EvaluateAtTriangle(vPoint, vNormal, vNearest, tID, vTri, vBary);
    if (!std::isfinite(vResult[0])) {
        lgDebugPrint("vResult is %f %f %f %f - bary %f %f %f - pt %f %f %f\n", vResult[0], vResult[1], vResult[2],
                     vResult[3], vBary[0], vBary[1], vBary[2], x, y, z);
        lgASSERT(false);
    }
    return vResult;
}

Color4f MeshSurfaceFunction::EvaluateAtTriangle(const Vector3f&, const Vector3f&, const Vector3f&, unsigned,
                                                const unsigned[3], const float[3])
{
    return Color4f(0.3f, 0.6f, 0.9f, 1.0f);
}

MeshVtxInterpSurfaceFunction::MeshVtxInterpSurfaceFunction() = default;

MeshVtxInterpSurfaceFunction::~MeshVtxInterpSurfaceFunction()
{
    if (m_bOwnsVertexFunction)
        delete m_pVertexFunction;
}

void MeshVtxInterpSurfaceFunction::SetVertexFunction(IVertexFunction4<float>* pFunction, bool bTakeOwnership)
{
    m_pVertexFunction = pFunction;
    m_bOwnsVertexFunction = bTakeOwnership;
}

Color4f MeshVtxInterpSurfaceFunction::EvaluateAtTriangle(const Vector3f&, const Vector3f&, const Vector3f&, unsigned,
                                                         const unsigned vTriVertices[3], const float vBary[3])
{
    return Blend(*m_pVertexFunction, vTriVertices, vBary);
}

MeshAltVtxInterpSurfaceFunction::MeshAltVtxInterpSurfaceFunction() = default;

void MeshAltVtxInterpSurfaceFunction::SetAltMesh(const VFTriangleMesh* pAltMesh,
                                                 IVertexFunction4<float>* pAltVertexFunction)
{
    m_pAltMesh = pAltMesh;
    m_pAltVertexFunction = pAltVertexFunction;
}

Color4f MeshAltVtxInterpSurfaceFunction::EvaluateAtTriangle(const Vector3f&, const Vector3f&, const Vector3f&,
                                                            unsigned tNearID, const unsigned[3], const float vBary[3])
{
    // A triangle the second mesh lacks has no vertices to blend.
    if (!m_pAltMesh->IsTriangle(tNearID)) {
        lgASSERT(m_pAltMesh->IsTriangle(tNearID));
        return Color4f(0, 0, 0, 0);
    }
    unsigned vAlt[3];
    m_pAltMesh->GetTriangle(tNearID, vAlt);
    return Blend(*m_pAltVertexFunction, vAlt, vBary);
}

MeshMaterialSurfaceFunction::MeshMaterialSurfaceFunction() = default;

void MeshMaterialSurfaceFunction::SetUVMesh(const UVLayerMesh* pUVMesh, const MaterialSet* pMaterials)
{
    m_pUVMesh = pUVMesh;
    m_pMaterials = pMaterials;
}

Color4f MeshMaterialSurfaceFunction::EvaluateAtTriangle(const Vector3f&, const Vector3f&, const Vector3f&,
                                                        unsigned tID, const unsigned[3], const float vBary[3])
{
    if (!m_pUVMesh || !m_pUVMesh->IsTriangle(tID) || !m_pMaterials)
        return m_DefaultColor;
    const boost::shared_ptr<Material> pMaterial = m_pMaterials->GetMaterial(m_pUVMesh->GetTriangleGroup(tID));
    if (!pMaterial)
        return m_DefaultColor;
    const boost::shared_ptr<Image> pImage = pMaterial->DiffuseMap();
    if (!pImage || pImage->Width() == 0 || pImage->Height() == 0)
        return m_DefaultColor;
    Vector3f uv[3];
    m_pUVMesh->GetTriVertices(tID, uv);
    float u = 0, v = 0;
    for (int k = 0; k < 3; ++k) {
        u += vBary[k] * uv[k][0];
        v += vBary[k] * uv[k][1];
    }
    return Texel(*pImage, u, v);
}

} // namespace gsk
