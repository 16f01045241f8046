#pragma once
// Byte-stream encodings of the mesh element references, as the model package
// and the border information store them: little-endian, unpadded.
//
//   VxmNodeVertex          node id (16 raw bytes), vertex index (int32)
//   OctreeCellAdress       code count n (int32), n codes of one byte each
//   OctreeNodeAddress      cell address, node id (16 raw bytes)
//   OctreeCellVertexIndex  node address, index (32 bits)
//
// Readers fill the fields in this order. A short read leaves the stream's
// failure flag set; fields whose bytes were not read keep their values, and a
// code count larger than the bytes left is refused before anything is read.

#include "common/objects/OctreeCellAdress.h"
#include "common/objects/OctreeCellVertexIndex.h"
#include "common/objects/OctreeNodeAddress.h"
#include "common/objects/VxmNodeVertex.h"

#include <istream>
#include <ostream>

namespace Morvik::Objects {

std::ostream& operator<<(std::ostream& out, const VxmNodeVertex& vertex);
std::istream& operator>>(std::istream& in, VxmNodeVertex& vertex);
std::ostream& operator<<(std::ostream& out, const OctreeCellAdress& address);
// Empties the address, then appends each code read; a count of zero or less
// gives the empty address.
std::istream& operator>>(std::istream& in, OctreeCellAdress& address);
std::ostream& operator<<(std::ostream& out, const OctreeNodeAddress& address);
std::istream& operator>>(std::istream& in, OctreeNodeAddress& address);
std::ostream& operator<<(std::ostream& out, const OctreeCellVertexIndex& vertex);
std::istream& operator>>(std::istream& in, OctreeCellVertexIndex& vertex);

// The id as its 16 raw bytes.
void writeNodeId(std::ostream& out, const Norvel::Esmira::Common::LMUUID& id);
// False, leaving id unchanged, on a short read.
bool readNodeId(std::istream& in, Norvel::Esmira::Common::LMUUID& id);

} // namespace Morvik::Objects
