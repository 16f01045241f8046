#include "io/detail/VertexNormals.h"

#include "common/objects/Node.h"

#include <cmath>

namespace Morvik::IO::detail {

namespace {

// False when the normal has no direction to keep.
bool scaleToUnit(Objects::Vector3<float>& normal)
{
    const double length = std::sqrt(double(normal.x) * normal.x + double(normal.y) * normal.y +
                                    double(normal.z) * normal.z);
    if (!(length > 0.0) || !std::isfinite(length)) return false;
    normal.x = float(normal.x / length);
    normal.y = float(normal.y / length);
    normal.z = float(normal.z / length);
    return true;
}

} // namespace

void finishVertexNormals(Objects::Node& node)
{
    Objects::RawMesh& mesh = node.mesh;
    const std::size_t count = mesh.positionsSize();
    if (count > 0 && mesh.normalsSize() == count) {
        Objects::Vector3<float>* normals = mesh.normalsData();
        for (std::size_t v = 0; v < count; ++v)
            if (!scaleToUnit(normals[v])) {
                mesh.resizeNormals(0);
                break;
            }
    }
    // Keeps the unit normals made above; computes them from the faces otherwise.
    node.CalculateVertexNormals();
}

} // namespace Morvik::IO::detail
