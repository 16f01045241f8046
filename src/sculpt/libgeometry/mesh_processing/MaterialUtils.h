#pragma once
// Material textures of edited regions: re-baking a surface's material images
// onto a new patch UV layout (the region's boundary colours spread inwards
// by polygon-weight interpolation), splitting and copying material images
// by UV component, texel densities and boundary colour samples.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <boost/shared_ptr.hpp>

#include <set>
#include <vector>

namespace gsk {

class GSurface;
class IDMap;
class Image;
class MaterialSet;
class UVLayerMesh;
class VFTriangleMesh;
struct ROIBoundaryLoop;

// One colour sample along a boundary loop.
struct BoundaryColorSample
{
    Vector3f vPosition;
    // Arc length from the loop's first vertex.
    float fArcLength = 0;
    Color4f vColor;
};

// The longer side of a patch UV layout spans this (1/32).
float GetPatchUVExtent();

// Bakes the patch texture for the patch UV layout into imageSlot (replaced)
// from the surface's materials, leaving out the excluded triangles.
void BakePatchTextureFromBoundary(GSurface& surface, const std::vector<unsigned>& vExcludedTriangles,
                                  VFTriangleMesh& patchMesh, UVLayerMesh& patchUVLayer,
                                  boost::shared_ptr<Image>& imageSlot, const std::vector<unsigned>* pBoundaryLoop);
// The new image (empty when nothing was baked).
boost::shared_ptr<Image> BakeRegionTextureFromBoundary(GSurface& surface,
                                                       const std::vector<ROIBoundaryLoop>& vRegionLoops,
                                                       VFTriangleMesh& surfaceMesh,
                                                       const std::vector<unsigned>& vRegionTriangles,
                                                       UVLayerMesh& surfaceUVLayer);

bool SplitMaterialImagesByComponent(UVLayerMesh& uvLayer, MaterialSet& materials, const std::set<unsigned>& region,
                                    int nPad);
bool CopyMaterialImagesByComponent(const MaterialSet& source, UVLayerMesh& uvLayer, MaterialSet& destination,
                                   const std::set<unsigned>& region, IDMap* pIDMap, int nPad);
float MeanUVAreaPerTexel(const UVLayerMesh& uvLayer, const MaterialSet& materials);
float BoundaryTexelsPerLength(const VFTriangleMesh& surfaceMesh, const UVLayerMesh& uvLayer,
                              const MaterialSet& materials, const std::vector<unsigned>& vLoop, bool bClosed);
void SampleBoundaryColorsAtVertices(GSurface& surface, const std::vector<unsigned>& vLoop,
                                    std::vector<BoundaryColorSample>& vOut, int nExtra);
void SampleBoundaryColorsUniform(GSurface& surface, const std::vector<unsigned>& vLoop, float fSpacing,
                                 std::vector<BoundaryColorSample>& vOut, int nExtra);
Color4f MaterialColorAtPoint(GSurface& surface, const Vector3f& vPoint);
void BakeMaterialToVertexColors(const UVLayerMesh& uvLayer, const MaterialSet& materials, VFTriangleMesh& target);

} // namespace gsk
