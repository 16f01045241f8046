// Texture of a new patch by colour transfer from the surrounding surface:
// the surface's material colours are sampled along the patch boundary, and
// the patch texture is filled by blending those boundary colours across the
// patch in UV space with mean value coordinates of the boundary polygon.
// The material is looked up once per boundary sample, never per texel.

#include "sculpt/libgeometry/mesh_processing/MaterialUtils.h"

#include "sculpt/libgeometry/fabrication/PolygonWeights.h"
#include "sculpt/libgeometry/image/Image.h"
#include "sculpt/libgeometry/image/SurfaceUVPatchSampler.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/MaterialSet.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshSubMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshSurfaceFunction.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/ROIBoundaryLoop.h"
#include "sculpt/libgeometry/mesh_processing/ResampleClosedPolyline.h"
#include "sculpt/libgeometry/mesh_processing/UVLayerMeshUtils.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace gsk {
namespace {
constexpr float kPatchUVExtent = 0.03125f;

struct BoundarySamples {
    std::vector<Vector3f> vPositions;
    std::vector<Vector3f> vNormals;
    std::vector<Vector2f> vUVs;
};

Box3f BoundsOf(const VFTriangleMesh& mesh)
{
    Box3f box;
    mesh.GetBounds(box);
    return box;
}

// Every polyline resampled at the UV step, all appended to one list.
BoundarySamples SampleBoundaries(const VFTriangleMesh& patchMesh, const UVLayerMesh& uv,
                                 const std::vector<std::vector<unsigned>>& vLoops, float fStep)
{
    BoundarySamples samples;
    for (const std::vector<unsigned>& loop : vLoops) {
        std::vector<Vector3f> positions, normals;
        std::vector<Vector2f> uvs;
        for (unsigned v : loop) {
            if (!patchMesh.IsVertex(v))
                continue;
            Vector3f p, n;
            patchMesh.GetVertex(v, p, &n);
            Vector3f t;
            if (uv.IsVertex(v))
                uv.GetVertex(v, t);
            positions.push_back(p);
            normals.push_back(n);
            uvs.emplace_back(t.X(), t.Y());
        }
        ResampleClosedPolyline(positions, normals, uvs, fStep, samples.vPositions, samples.vNormals, samples.vUVs);
    }
    return samples;
}
} // namespace

float GetPatchUVExtent()
{
    return kPatchUVExtent;
}

void BakePatchTextureFromBoundary(GSurface& surface, const std::vector<unsigned>& vExcludedTriangles,
                                  VFTriangleMesh& patchMesh, UVLayerMesh& patchUVLayer,
                                  boost::shared_ptr<Image>& imageSlot, const std::vector<unsigned>* pBoundaryLoop)
{
    const MaterialSetPtr pMaterials = surface.GetMaterials();
    if (!pMaterials || pMaterials->GetMaterialCount() == 0)
        return;

    // A working copy of the layout: the longer side spans the patch extent,
    // the box minimum at the origin.
    UVLayerMesh uv(patchUVLayer);
    UVLayerMeshUtils::NormalizeToUnitSquare(uv, true);
    const unsigned resolution = unsigned(std::max(surface.GetMaterials(true)->GetDefaultMapSize(), 1));
    Box3f box = BoundsOf(uv);
    float width = box.Max[0] - box.Min[0], height = box.Max[1] - box.Min[1];
    if (width > kPatchUVExtent || height > kPatchUVExtent) {
        const float s = kPatchUVExtent / std::max(width, height);
        MeshUtils::ScalePositions(uv, Vector3f(s, s, s), Vector3f(0, 0, 0));
        box = BoundsOf(uv);
        width = box.Max[0] - box.Min[0];
    }

    SurfaceUVPatchSampler sampler;
    sampler.Initialize(&patchMesh, &uv);
    sampler.SetResolution(resolution);
    const float ones[4] = {1, 1, 1, 1};
    sampler.InitializeConstant(4, ones);
    const int gridWidth = sampler.GetGridRect(false)[2];
    const float uvStep = gridWidth > 0 ? width / float(gridWidth) : 0.0f;

    std::vector<std::vector<unsigned>> loops;
    if (pBoundaryLoop != nullptr)
        loops.push_back(*pBoundaryLoop);
    else
        MeshUtils::FindBoundaryLoops(patchMesh, loops);
    const BoundarySamples samples = SampleBoundaries(patchMesh, uv, loops, uvStep);

    // Colours come from the surface without the excluded triangles.
    IMeshOctree& octree = surface.Octree();
    if (!vExcludedTriangles.empty())
        octree.RemoveTriangles(vExcludedTriangles);
    MeshMaterialSurfaceFunction colours;
    colours.SetMesh(&surface.Mesh(), &octree);
    colours.SetUVMesh(surface.GetUVLayerMesh(0, false), pMaterials.get());

    PolygonWeightsValueInterpUV interpolant;
    interpolant.m_Weights.SetWeightType(0);
    for (std::size_t i = 0; i < samples.vUVs.size(); ++i) {
        interpolant.m_Weights.AppendPoint(
            PolygonWeights<double>::Point(double(samples.vUVs[i].X()), double(samples.vUVs[i].Y())));
        interpolant.m_vValues.push_back(colours.Evaluate(samples.vPositions[i], samples.vNormals[i]));
    }

    const float defaults[4] = {0, 0, 0, 1};
    sampler.SetUVFunction(&interpolant, defaults);
    sampler.BuildBatchSamplePoints();
    sampler.EvaluateBatch();
    sampler.SplatBatchValues();
    if (!vExcludedTriangles.empty())
        octree.UpdateTriangles(vExcludedTriangles);

    std::vector<std::uint8_t> bytes;
    int imageWidth = 0, imageHeight = 0;
    sampler.ExportImage8(bytes, imageWidth, imageHeight, 4, nullptr);
    imageSlot = boost::make_shared<Image>(std::uint32_t(imageWidth), std::uint32_t(imageHeight), 4u);
    const std::uint32_t order[4] = {0, 1, 2, 3};
    if (!bytes.empty())
        imageSlot->SetFromBuffer(std::uint32_t(imageWidth), std::uint32_t(imageHeight), 4, bytes.data(), order,
                                 false);
}

boost::shared_ptr<Image> BakeRegionTextureFromBoundary(GSurface& surface,
                                                       const std::vector<ROIBoundaryLoop>& vRegionLoops,
                                                       VFTriangleMesh& surfaceMesh,
                                                       const std::vector<unsigned>& vRegionTriangles,
                                                       UVLayerMesh& surfaceUVLayer)
{
    VFTriangleMesh patchMesh;
    IDMap vertexMap;
    MeshUtils::GetSubMesh(surfaceMesh, patchMesh, vRegionTriangles, &vertexMap, nullptr, false);
    std::vector<unsigned> uvTriangles;
    for (unsigned t : vRegionTriangles)
        if (surfaceUVLayer.HasTriangleUVs(t))
            uvTriangles.push_back(t);
    UVLayerMesh patchUV;
    MeshUtils::GetSubMesh(surfaceUVLayer, patchUV, uvTriangles, nullptr, nullptr, false);

    boost::shared_ptr<Image> image;
    if (vRegionLoops.size() == 1) {
        std::vector<unsigned> loop;
        for (unsigned v : vRegionLoops.front().vLoop)
            loop.push_back(vertexMap.GetMapping(v));
        BakePatchTextureFromBoundary(surface, {}, patchMesh, patchUV, image, &loop);
    } else {
        BakePatchTextureFromBoundary(surface, {}, patchMesh, patchUV, image, nullptr);
    }
    // Nothing baked (no materials): the region keeps its material and UVs.
    if (image)
        PlaceTrianglesOnImageTile(image, surface, surfaceUVLayer, uvTriangles);
    return image;
}

} // namespace gsk
