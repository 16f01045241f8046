#pragma once

#include <cstdint>

namespace Morvik::Objects {

// A face of a node covered by a defect. A default record holds 0xFFFFFFFF in
// both members (no defect, no face).
struct DefectFaceIndex {
    std::uint32_t defectId = 0xFFFFFFFFu;
    std::uint32_t faceIndex = 0xFFFFFFFFu;
};

} // namespace Morvik::Objects
