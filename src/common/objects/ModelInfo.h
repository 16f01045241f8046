#pragma once

#include "common/objects/Box.h"

#include <cstdint>

namespace Morvik::Objects {

// A summary record of a model; nothing in this library fills it.
struct ModelInfo {
    std::uint64_t faceCount = 0;
    std::uint64_t vertexCount = 0;
    Box<double> extents;
    Box<double> octreeWorldExtents;
    std::uint32_t units = 0;

    bool operator==(const ModelInfo& other) const
    {
        return faceCount == other.faceCount && vertexCount == other.vertexCount && units == other.units &&
               extents == other.extents && octreeWorldExtents == other.octreeWorldExtents;
    }
};

} // namespace Morvik::Objects
