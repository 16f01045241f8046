#pragma once
// The header of one node's mesh record in the older model-package layout:
// the node's id, level of detail, index type, array sizes, bounds, name and
// octree cell address. The model package builds the node and its RawMesh
// from it.
//
// Record layout (little-endian, unpadded):
//   tag "^HSEMMXV" (8 bytes)
//   version: major byte, ".", minor byte; or a 32-bit float whose integer
//     part is the major and whose first decimal is the minor version
//   node id: before version 1.1 its 36-character text form, else 16 bytes
//   level as a 32-bit float f (stored as f * 13 + 2.5, truncated)
//   index type (int32), position, normal, texture-coordinate and index
//     counts (32 bits each), 16 reserved bytes
//   bounds: six doubles, minimum x, y, z, maximum x, y, z
//   name: length n (uint16), n UTF-16 code units
//   cell address: code count (int32), one byte per code

#include "common/objects/Box.h"
#include "common/objects/MeshIndexType.h"
#include "common/objects/OctreeCellAdress.h"
#include "platform/nvl/common/LMUUID.h"

#include <cstdint>
#include <istream>
#include <string>

namespace Morvik::Objects {

struct VxmMeshHeader {
    std::uint64_t tag = 0;
    Norvel::Esmira::Common::LMUUID id;
    // Handed to the node's constructor as its level of detail.
    std::uint16_t lodLevel = 0;
    MeshIndexType indexType = UIntIndexType;
    std::uint32_t positionsCount = 0;
    std::uint32_t normalsCount = 0;
    std::uint32_t textureCoordsCount = 0;
    std::uint32_t indicesCount = 0;
    Box<double> boundingBox;
    std::wstring name;
    OctreeCellAdress cellAddress;
};

// Reads one header. Without the tag the stream is set back to where it was
// and only the tag member changes. Reading stops at the first short read or
// malformed field, with the stream's failure flag set; members whose bytes
// were not read keep their values, and counts larger than the bytes left are
// refused before anything is allocated.
std::istream& operator>>(std::istream& in, VxmMeshHeader& header);

} // namespace Morvik::Objects
