#pragma once
// The point record of the point-cloud import kit. The desktop point-cloud
// program reads these records straight out of the vector the import plug-in
// fills, so the layout is a fixed 80-byte binary contract: nothing may be
// reordered, padded differently or added.

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Norvel::Esmira::Zkt {

struct PointNode {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double nx = 0.0;
    double ny = 0.0;
    double nz = 0.0;
    std::uint32_t r = 0;
    std::uint32_t g = 0;
    std::uint32_t b = 0;
    std::uint32_t a = 0;
    // Held by the kit for its own use; producers leave it zero.
    std::uint8_t reserved0[8] = {};
    // 1 marks a point that carries a valid normal and colour.
    std::uint8_t flag = 0;
    std::uint8_t reserved1[7] = {};
};

static_assert(sizeof(PointNode) == 80, "PointNode must stay 80 bytes");
static_assert(std::is_standard_layout_v<PointNode>, "PointNode must be a plain record");
static_assert(std::is_trivially_copyable_v<PointNode>, "PointNode is copied as raw bytes");
static_assert(offsetof(PointNode, x) == 0);
static_assert(offsetof(PointNode, nx) == 24);
static_assert(offsetof(PointNode, r) == 48);
static_assert(offsetof(PointNode, a) == 60);
static_assert(offsetof(PointNode, reserved0) == 64);
static_assert(offsetof(PointNode, flag) == 72);
static_assert(offsetof(PointNode, reserved1) == 73);

} // namespace Norvel::Esmira::Zkt
