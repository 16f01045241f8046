#pragma once
// Turns meshes into coloured point clouds: points are scattered uniformly
// over each triangle at a given density (every face gets at least one), and
// each becomes a point record of the point-cloud import kit with its
// position and normal after the model matrix and its texture colour.

#include "common/objects/Matrix4.h"
#include "common/objects/Model.h"
#include "common/objects/RawMaterial.h"
#include "common/objects/RawMesh.h"

#include <cstdint>
#include <memory>
#include <vector>

// The point record is the import kit's; callers that fill or read points
// include "platform/pointcloud/PointNode.h" themselves, so that the kit does
// not reach every user of the common library.
namespace Norvel::Esmira::Zkt {
struct PointNode;
}

namespace Morvik::Objects {

class PointSampling {
public:
    // A mesh or a model yields about this many points at most.
    static const std::uint32_t MAX_POINTS;
    // Points per square metre chosen in the application's settings; -1 until
    // the document service sets it. The sampling calls take their density as
    // an argument and do not read it.
    static float LMS_POINT_DENSITY_M2;

    PointSampling& operator=(const PointSampling&) { return *this; }
    PointSampling& operator=(PointSampling&&) noexcept { return *this; }

    // Appends the points of the mesh (density in points per square model
    // unit) after the records already in points. Textured when the material
    // has a texture and the mesh one texture coordinate per vertex.
    static void sampleMesh(const RawMesh& mesh, float density, const RawMaterial& material,
                           std::vector<Norvel::Esmira::Zkt::PointNode>& points, const Matrix4<float>& modelMatrix);
    // Appends the points of every full-resolution node whose name matches a
    // material name (ignoring case); density in points per square metre.
    static void sampleModel(std::shared_ptr<Model> model, float density,
                            std::vector<Norvel::Esmira::Zkt::PointNode>& points);
};

} // namespace Morvik::Objects
