// Placing a baked image into a surface's material atlases and moving the
// UVs of the triangles that use it onto the image's tile.

#include "sculpt/libgeometry/fabrication/PolygonWeights.h"

#include "sculpt/libgeometry/image/Image.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/Material.h"
#include "sculpt/libgeometry/mesh/MaterialSet.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshSubMesh.h"

#include <algorithm>
#include <set>

namespace gsk {

void PlaceTrianglesOnImageTile(const boost::shared_ptr<Image>& image, GSurface& surface, VFTriangleMesh& mesh,
                               const std::vector<unsigned>& vTriangles)
{
    if (!image)
        return;
    const MaterialSet::PackResult placed = surface.GetMaterials(true)->PackImage(*image);
    if (!placed.pMaterial)
        return; // the image fits no atlas: the triangles keep their material and UVs
    const boost::shared_ptr<Image>& atlas = placed.pMaterial->DiffuseMap();
    const float atlasWidth = atlas && atlas->Width() ? float(atlas->Width()) : 1.0f;
    const float atlasHeight = atlas && atlas->Height() ? float(atlas->Height()) : 1.0f;

    std::set<unsigned> vertices;
    std::vector<unsigned> used;
    for (unsigned t : vTriangles) {
        if (!mesh.IsTriangle(t))
            continue;
        used.push_back(t);
        mesh.SetTriangleGroup(t, std::uint32_t(placed.pMaterial->GetID()));
        const unsigned* c = mesh.GetTriangle(t);
        vertices.insert(c, c + 3);
    }
    Box3f box;
    MeshUtils::GetTrianglesBounds(mesh, used, box);
    const float extent = std::max(box.Max[0] - box.Min[0], box.Max[1] - box.Min[1]);
    // A layout without extent is only moved.
    const float s = extent > 0 ? 0.03125f / extent : 1.0f;
    for (unsigned v : vertices) {
        Vector3f p;
        mesh.GetVertex(v, p);
        p = Vector3f((p.X() - box.Min[0]) * s + float(placed.x) / atlasWidth,
                     (p.Y() - box.Min[1]) * s + float(placed.y) / atlasHeight, p.Z());
        mesh.SetVertex(v, p);
    }
}

} // namespace gsk
