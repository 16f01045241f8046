#pragma once
// What a model package keeps about a model besides its geometry: the defects
// found in it, their review state and the texture-map packer state.

#include "common/objects/DefectList.h"
#include "common/objects/VxmMapPacker.h"

#include <cstdint>

namespace Morvik::Objects {

class Metadata {
public:
    Metadata() = default;
    Metadata(const Metadata&) = default;
    Metadata& operator=(const Metadata&) = default;
    virtual ~Metadata();

    DefectList defects;
    // At most one bit: 1 valid, 2 ignored, 4 invalid, 8 deleted.
    std::uint32_t issuesState = 0;
    VxmMapPacker mapPacker;
};

} // namespace Morvik::Objects
