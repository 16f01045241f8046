#pragma once
// The state of the texture-map packer kept in a model's metadata: the
// material whose map is packed, the packed area, the area changed since the
// map was last stored, and the free rectangles.

#include "common/objects/Box2.h"
#include "common/objects/Box2iList.h"
#include "common/objects/VxmBasicString.h"

namespace Morvik::Objects {

struct VxmMapPacker {
    VxmBasicString<wchar_t> materialName;
    Box2<int> packedBounds;
    Box2<int> dirtyPackedBounds;
    Box2iList emptyBoxes;

    VxmMapPacker() = default;
    VxmMapPacker(const VxmMapPacker&) = default;
    // Moving copies the name and boxes and moves the list.
    VxmMapPacker(VxmMapPacker&& other);
    VxmMapPacker& operator=(const VxmMapPacker&) = default;
    VxmMapPacker& operator=(VxmMapPacker&& other);
    ~VxmMapPacker() = default;
};

} // namespace Morvik::Objects
