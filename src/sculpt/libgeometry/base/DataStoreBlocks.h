#pragma once
// The byte layout of a data store's blocks section and of the one-file form.
// All integers are unsigned 32-bit little-endian.
//
// Blocks section:
//   H (4)                 length of the table in bytes: 4 + 8 x N
//   N (4)                 number of blocks
//   N x (ID (4), size (4)) in ascending ID order
//   N x (size (4), data)  in the same order; each size repeats the table's
// One-file form: L (4), L bytes of the XML document, the blocks section.

#include "platform/bytes/ByteCursor.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gsk::DataStoreBlocks {

struct Block {
    std::uint32_t nID = 0;
    std::vector<std::uint8_t> vData;
};
using BlockMap = std::map<std::uint32_t, std::unique_ptr<Block>>;

// Appends the section for the blocks in ascending ID order. False when a
// block or the table is too large for the 32-bit fields.
bool Encode(const BlockMap& blocks, std::string& sOut);

// Reads the section at the cursor into the map, replacing blocks with equal
// IDs. Blocks read before a fault stay in the map. On failure sError says
// what is wrong and at which byte offset.
bool Decode(platform::bytes::ByteCursor& cursor, BlockMap& blocks, std::string& sError);

} // namespace gsk::DataStoreBlocks
