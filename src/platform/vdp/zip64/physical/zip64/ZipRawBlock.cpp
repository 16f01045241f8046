#include "platform/vdp/zip64/physical/zip64/ZipRawBlock.h"

#include "platform/vdp/core/Exception.h"

namespace norvel::platform::zip64 {

ZipRawBlock::ZipRawBlock(ZipDataBlockManager* manager, const IZipBlock& covered)
    : m_manager(manager), m_position(covered.getPosition()), m_blockSize(covered.getBlockSize())
{
}

void ZipRawBlock::setBlockSize(std::uint64_t size)
{
    if (size < 12)
        VDP_RAISE(Exception, L"Block size of zip raw block must be at least 12 bytes.",
                  "norvel::platform::zip64::ZipRawBlock::setBlockSize", "src/physical/zip64/ZipRawBlock");
    m_blockSize = size;
}

} // namespace norvel::platform::zip64
