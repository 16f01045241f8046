// UV patches of replaced regions: a region that an operator rebuilt without
// handling its UVs gets a fresh flattened UV patch at the old texel density,
// a texture patch baked from the edit mesh's vertex colours, and a place for
// that patch in one of the surface's material images.

#include "sculpt/libmeshtools/Operators/MultiComponentMeshEdit.h"
#include "sculpt/libmeshtools/Operators/VertexColorFunction.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/image/Image.h"
#include "sculpt/libgeometry/image/SurfaceUVPatchSampler.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MaterialSet.h"
#include "sculpt/libgeometry/mesh/MaterialSetChange.h"
#include "sculpt/libgeometry/mesh/SurfaceChange.h"
#include "sculpt/libgeometry/mesh_processing/MeshSurfaceFunction.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/UVLayerMeshUtils.h"
#include "sculpt/libgeometry/parameterization/PlanarParameterization.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace gsk {

namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/Operators/MultiComponentMeshEdit";

double TriangleArea(const VFTriangleMesh& mesh, unsigned t)
{
    Vector3d p[3];
    mesh.GetTriVertices(t, p);
    return 0.5 * (p[1] - p[0]).Cross(p[2] - p[0]).Length();
}

// sqrt(UV area / surface area) over the triangles that have UVs; 1 when
// either sum is 0 or not finite.
float TexelDensity(const VFTriangleMesh& mesh, const UVLayerMesh& layer, const std::set<unsigned>& triangles)
{
    double fUV = 0, f3D = 0;
    for (unsigned t : triangles) {
        if (!layer.IsTriangle(t) || !mesh.IsTriangle(t))
            continue;
        fUV += TriangleArea(layer, t);
        f3D += TriangleArea(mesh, t);
    }
    if (fUV == 0 || f3D == 0 || !std::isfinite(fUV) || !std::isfinite(f3D))
        return 1.0f;
    return float(std::sqrt(fUV / f3D));
}

void ScaleAboutOrigin(VFTriangleMesh& uv, float fScale)
{
    for (unsigned v : uv.Vertices()) {
        Vector3f p;
        uv.GetVertex(v, p);
        uv.SetVertex(v, Vector3f(p[0] * fScale, p[1] * fScale, 0));
    }
}

} // namespace

namespace RegionUV {

// Flattens a mesh into a UV layer with one UV vertex per mesh vertex and the
// mesh's triangle IDs.
bool FlattenIntoUVLayer(VFTriangleMesh& mesh, UVLayerMesh& uv)
{
    PlanarParameterization parameterization;
    parameterization.SetMesh(&mesh);
    if (!parameterization.Parameterize())
        return false;
    std::vector<Vector2f> vUVs(mesh.GetMaxVertexID(), Vector2f(0, 0));
    for (unsigned v : mesh.Vertices())
        parameterization.GetUV(v, vUVs[v]);
    uv.Clear(false);
    uv.InitializeFromUVArray(mesh, vUVs, 0);
    uv.SetSurfaceMesh(&mesh);
    return true;
}

} // namespace RegionUV

bool MultiComponentMeshEdit::PostProcessRegion(int nRegion)
{
    if (GetEditMode() == 1 && m_bHaveUVs && !EditsUVLayer() && m_pSurface->GetNumUVLayers() > 0) {
        if (ComputeRegionUVs(nRegion))
            BakeRegionTexture(nRegion);
    }
    return true;
}

bool MultiComponentMeshEdit::ComputeRegionUVs(int i)
{
    EditROI& eroi = m_vEditedROIs[i];
    UVEditROI& uvroi = m_vEditedUVROIs[i];
    if (!RegionUV::FlattenIntoUVLayer(eroi.Mesh, uvroi.Mesh))
        return false;
    UVLayerMeshUtils::NormalizeToUnitSquare(uvroi.Mesh, true);
    const UVLayerMesh* pLayer = m_pSurface->GetUVLayerMesh(0, false);
    const float d = TexelDensity(m_pSurface->Mesh(), *pLayer, m_vComponentROIs[i].vTriangles);
    const double A = MeshUtils::GetMeshArea(eroi.Mesh);
    const double U = MeshUtils::GetMeshArea(uvroi.Mesh);
    float fScale = (A > 0 && U > 0) ? float(d / std::sqrt(U / A)) : 1.0f;
    if (fScale > 1.0f) {
        lgASSERT(false);
        fScale = 1.0f;
    }
    ScaleAboutOrigin(uvroi.Mesh, fScale);
    return true;
}

void MultiComponentMeshEdit::BakeRegionTexture(int i)
{
    const MaterialSetPtr pMaterials = m_pSurface->GetMaterials();
    if (!pMaterials)
        return;
    EditROI& eroi = m_vEditedROIs[i];
    UVEditROI& uvroi = m_vEditedUVROIs[i];
    IMeshOctree octree;
    octree.SetMesh(&eroi.Mesh);
    octree.ConfigureForTriangleCount(eroi.Mesh.GetTriangleCount());
    octree.Rebuild();
    VertexColorFunction colors(&eroi.Mesh);
    MeshVtxInterpSurfaceFunction function;
    function.SetMesh(&eroi.Mesh, &octree);
    function.SetVertexFunction(&colors, false);
    SurfaceUVPatchSampler sampler;
    sampler.Initialize(&eroi.Mesh, &uvroi.Mesh);
    sampler.SetResolution(unsigned(pMaterials->GetDefaultMapSize()));
    const float vBackground[4] = {0, 0, 0, 1};
    sampler.SetPointNormalFunction(&function, vBackground);
    sampler.Compute();
    std::vector<std::uint8_t> vBytes;
    int nWidth = 0, nHeight = 0;
    sampler.ExportImage8(vBytes, nWidth, nHeight, 4, nullptr);
    if (nWidth <= 0 || nHeight <= 0)
        return;
    auto pImage = boost::make_shared<Image>(std::uint32_t(nWidth), std::uint32_t(nHeight), 4u);
    pImage->Buffer() = vBytes;
    uvroi.pMatImage = pImage;
}

bool MultiComponentMeshEdit::ComputeUVEdits(SurfaceChange* pChange)
{
    if (GetEditMode() == 0)
        return true;
    for (std::size_t i = 0; i < m_vEditedROIs.size(); ++i)
        if (m_vEditedROIs[i].bEdited && !ComputeRegionUVEdit(int(i), pChange))
            return false;
    return true;
}

bool MultiComponentMeshEdit::ComputeRegionUVEdit(int nRegion, SurfaceChange* pChange)
{
    UVEditROI& uvroi = m_vEditedUVROIs[nRegion];
    if (!uvroi.pMatImage) {
        lgASSERT(uvroi.pMatImage);
        return true;
    }
    const MaterialSetPtr pMaterials = m_pSurface->GetMaterials();
    if (!pMaterials)
        return true;
    if (pChange)
        pMaterials->BeginChange();
    const MaterialSet::PackResult placed = pMaterials->PackImage(*uvroi.pMatImage);
    if (!placed.pMaterial) {
        if (pChange)
            pMaterials->CancelChange();
        return false;
    }
    if (pChange)
        pChange->AppendChange(boost::shared_ptr<MaterialSetChange>(pMaterials->EndChange()));
    const int nMaterial = placed.pMaterial->GetID();
    for (unsigned t : uvroi.Mesh.Triangles())
        uvroi.Mesh.SetTriangleGroup(t, std::uint32_t(nMaterial));
    const boost::shared_ptr<Image> pTarget = placed.pMaterial->DiffuseMap();
    const float fWidth = pTarget && pTarget->Width() > 0 ? float(pTarget->Width()) : 1.0f;
    const float fHeight = pTarget && pTarget->Height() > 0 ? float(pTarget->Height()) : 1.0f;
    const Vector3f vOffset(float(placed.x) / fWidth, float(placed.y) / fHeight, 0);
    for (unsigned v : uvroi.Mesh.Vertices()) {
        Vector3f p;
        uvroi.Mesh.GetVertex(v, p);
        uvroi.Mesh.SetVertex(v, p + vOffset);
    }
    return true;
}

} // namespace gsk
