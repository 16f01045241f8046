#include "common/objects/VxmMapPacker.h"

#include <utility>

namespace Morvik::Objects {

VxmMapPacker::VxmMapPacker(VxmMapPacker&& other)
    : materialName(other.materialName)
    , packedBounds(other.packedBounds)
    , dirtyPackedBounds(other.dirtyPackedBounds)
    , emptyBoxes(std::move(other.emptyBoxes))
{
    // The source must stay usable: give it fresh, empty storage.
    other.emptyBoxes = Box2iList();
}

VxmMapPacker& VxmMapPacker::operator=(VxmMapPacker&& other)
{
    if (this == &other)
        return *this;
    materialName = other.materialName;
    packedBounds = other.packedBounds;
    dirtyPackedBounds = other.dirtyPackedBounds;
    emptyBoxes = std::move(other.emptyBoxes);
    other.emptyBoxes = Box2iList();
    return *this;
}

} // namespace Morvik::Objects
