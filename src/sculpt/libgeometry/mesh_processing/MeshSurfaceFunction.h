#pragma once
// The value a surface has at a point near a mesh: the nearest triangle is
// found through the spatial structure, the point's barycentric weights in it
// computed, and per-vertex values blended or a material texture sampled
// there. None of the classes owns its meshes, spatial structure, UV layer or
// material set; those must outlive the evaluation.

#include "sculpt/libgeometry/mesh_processing/IVec4Function.h"

namespace gsk {

class IMeshSpatialDS;
class MaterialSet;
class UVLayerMesh;
class VFTriangleMesh;
template <typename Real>
class IVertexFunction4;

class MeshSurfaceFunction : public IFunctionPointNormalToVec4
{
public:
    MeshSurfaceFunction();

    void SetMesh(const VFTriangleMesh* pMesh, IMeshSpatialDS* pSpatial);

    using IFunctionPointNormalToVec4::Evaluate;
    // Finds the nearest triangle and evaluates there.
    Color4f Evaluate(float x, float y, float z, float nx, float ny, float nz) override;
    // The value at a known surface point; the base gives (0.3, 0.6, 0.9, 1).
    virtual Color4f EvaluateAtTriangle(const Vector3f& vPoint, const Vector3f& vNormal, const Vector3f& vNearest,
                                       unsigned tID, const unsigned vTriVertices[3], const float vBary[3]);

    const VFTriangleMesh* m_pMesh = nullptr;
    IMeshSpatialDS* m_pSpatial = nullptr;
};

// Blends a per-vertex four-float function of the mesh.
class MeshVtxInterpSurfaceFunction : public MeshSurfaceFunction
{
public:
    MeshVtxInterpSurfaceFunction();
    // Deletes the vertex function when it owns it.
    ~MeshVtxInterpSurfaceFunction() override;

    // A previously owned function is not released.
    void SetVertexFunction(IVertexFunction4<float>* pFunction, bool bTakeOwnership);
    Color4f EvaluateAtTriangle(const Vector3f& vPoint, const Vector3f& vNormal, const Vector3f& vNearest,
                               unsigned tID, const unsigned vTriVertices[3], const float vBary[3]) override;

    IVertexFunction4<float>* m_pVertexFunction = nullptr;
    bool m_bOwnsVertexFunction = false;
};

// Blends a per-vertex function of a second mesh whose triangles carry the
// same IDs (for example a UV layer split at seams).
class MeshAltVtxInterpSurfaceFunction : public MeshSurfaceFunction
{
public:
    MeshAltVtxInterpSurfaceFunction();

    void SetAltMesh(const VFTriangleMesh* pAltMesh, IVertexFunction4<float>* pAltVertexFunction);
    Color4f EvaluateAtTriangle(const Vector3f& vPoint, const Vector3f& vNormal, const Vector3f& vNearest,
                               unsigned tID, const unsigned vTriVertices[3], const float vBary[3]) override;

    const VFTriangleMesh* m_pAltMesh = nullptr;
    IVertexFunction4<float>* m_pAltVertexFunction = nullptr;
};

// Samples the image of the material of the triangle's face group through
// the UV layer; the default colour where the layer lacks the triangle or
// the material has no image.
class MeshMaterialSurfaceFunction : public MeshSurfaceFunction
{
public:
    MeshMaterialSurfaceFunction();

    void SetUVMesh(const UVLayerMesh* pUVMesh, const MaterialSet* pMaterials);
    Color4f EvaluateAtTriangle(const Vector3f& vPoint, const Vector3f& vNormal, const Vector3f& vNearest,
                               unsigned tID, const unsigned vTriVertices[3], const float vBary[3]) override;

    const UVLayerMesh* m_pUVMesh = nullptr;
    const MaterialSet* m_pMaterials = nullptr;
    Color4f m_DefaultColor{1, 1, 1, 1};
};

} // namespace gsk
