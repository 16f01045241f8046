#include "sculpt/libgeometry/base/DataStoreBlocks.h"

#include <limits>

namespace gsk::DataStoreBlocks {

namespace {

void AppendU32(std::string& s, std::uint32_t n)
{
    char bytes[4];
    platform::bytes::storeLittle<std::uint32_t>(bytes, n);
    s.append(bytes, 4);
}

std::string ShortText(const platform::bytes::ByteCursor& cursor, const char* pWhat)
{
    return std::string(pWhat) + ": " + cursor.shortfallText();
}

} // namespace

bool Encode(const BlockMap& blocks, std::string& sOut)
{
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
    const std::uint64_t nTableBytes = 4 + 8 * std::uint64_t(blocks.size());
    if (nTableBytes > kMax)
        return false;
    AppendU32(sOut, static_cast<std::uint32_t>(nTableBytes));
    AppendU32(sOut, static_cast<std::uint32_t>(blocks.size()));
    for (const auto& [nID, pBlock] : blocks) {
        if (pBlock->vData.size() > kMax)
            return false;
        AppendU32(sOut, nID);
        AppendU32(sOut, static_cast<std::uint32_t>(pBlock->vData.size()));
    }
    for (const auto& entry : blocks) {
        const std::vector<std::uint8_t>& vData = entry.second->vData;
        AppendU32(sOut, static_cast<std::uint32_t>(vData.size()));
        sOut.append(reinterpret_cast<const char*>(vData.data()), vData.size());
    }
    return true;
}

bool Decode(platform::bytes::ByteCursor& cursor, BlockMap& blocks, std::string& sError)
{
    const std::uint32_t nTableBytes = cursor.u32();
    platform::bytes::ByteCursor table = cursor.split(nTableBytes);
    if (!cursor.ok()) {
        sError = ShortText(cursor, "block table cut short");
        return false;
    }
    if (nTableBytes < 4) {
        sError = "block table of " + std::to_string(nTableBytes) + " bytes at byte " +
                 std::to_string(table.fileOffset()) + " holds no block count";
        return false;
    }
    const std::uint32_t nBlocks = table.u32();
    for (std::uint32_t i = 0; i < nBlocks; ++i) {
        const std::uint32_t nID = table.u32();
        const std::uint32_t nTableSize = table.u32();
        if (!table.ok()) {
            sError = "block table entry " + std::to_string(i) + " of " + std::to_string(nBlocks) +
                     " lies beyond the table: " + table.shortfallText();
            return false;
        }
        auto pBlock = std::make_unique<Block>();
        pBlock->nID = nID;
        Block& block = *pBlock;
        blocks[nID] = std::move(pBlock);
        const std::uint64_t nSizeOffset = cursor.fileOffset();
        const std::uint32_t nSize = cursor.u32();
        const std::uint8_t* pData = cursor.take(nSize);
        if (!pData) {
            sError = ShortText(cursor, ("data of block " + std::to_string(nID) + " cut short").c_str());
            return false;
        }
        if (nSize != nTableSize) {
            sError = "block " + std::to_string(nID) + " holds " + std::to_string(nSize) + " bytes at byte " +
                     std::to_string(nSizeOffset) + ", its table entry says " + std::to_string(nTableSize);
            return false;
        }
        block.vData.assign(pData, pData + nSize);
    }
    return true;
}

} // namespace gsk::DataStoreBlocks
