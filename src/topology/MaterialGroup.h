#pragma once

#include "common/objects/RawMesh.h"

#include <memory>
#include <vector>

namespace Morvik::Objects {

// The triangles of one material as a render mesh, with per-face flag words.
struct MaterialGroup
{
    unsigned int materialId = 0;
    std::shared_ptr<RawMesh> mesh = std::make_shared<RawMesh>(UIntIndexType);
    // One entry per face: the source triangle's flags masked with 0x70000.
    std::vector<unsigned int> faceFlags;
    // Filled when the surface has a UV layer: the UV triangle's flags masked
    // with 0xFFFF0000, or 0 where the layer lacks the triangle.
    std::vector<unsigned int> uvFaceFlags;
};

} // namespace Morvik::Objects
