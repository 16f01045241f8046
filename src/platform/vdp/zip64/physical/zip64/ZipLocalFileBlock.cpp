#include "platform/vdp/zip64/physical/zip64/ZipLocalFileBlock.h"

#include <cstring>

#include "platform/vdp/zip64/physical/zip64/ByteCursor.h"
#include "platform/vdp/zip64/physical/zip64/ZipCentralDir.h"
#include "platform/vdp/zip64/physical/zip64/ZipDataBlockManager.h"
#include "platform/vdp/zip64/physical/zip64/ZipLocalFileBlockIOStream.h"
#include "platform/vdp/core/Exception.h"

namespace norvel::platform::zip64 {
namespace {
constexpr const char* kSource = "src/physical/zip64/ZipLocalFileBlock";
constexpr std::uint64_t kMax32 = 0xFFFFFFFF;
} // namespace

ZipLocalFileBlock::ZipLocalFileBlock(ZipDataBlockManager* manager, const char* name, std::size_t nameLength)
    : m_manager(manager), m_fileName(name, nameLength)
{
}

ZipLocalFileBlock::ZipLocalFileBlock(ZipDataBlockManager* manager, const char* name)
    : ZipLocalFileBlock(manager, name, std::strlen(name))
{
}

ZipLocalFileBlock::~ZipLocalFileBlock() = default;

void ZipLocalFileBlock::resetStream() { m_stream = std::make_unique<ZipLocalFileBlockIOStream>(this, m_manager); }

ZipLocalFileBlockIOStream* ZipLocalFileBlock::getIOStream()
{
    if (!m_stream)
        resetStream();
    else
        m_stream->clearPlacementDecided();
    return m_stream.get();
}

void ZipLocalFileBlock::shiftPosition(std::uint64_t delta)
{
    m_position += delta;
    m_dataStart += delta;
    m_dataEnd += delta;
    if (m_stream)
        m_stream->shiftDataStart(delta);
    m_dirty = true;
}

void ZipLocalFileBlock::relocate(std::uint64_t position)
{
    const std::uint64_t h = headerLength();
    m_dataEnd = m_dataEnd - m_dataStart + position + h;
    m_position = position;
    m_dataStart = position + h;
    if (m_stream)
        m_stream->setDataStart(m_dataStart);
}

void ZipLocalFileBlock::computeDataSize()
{
    if (compressedSize == 0 && uncompressedSize == 0 && m_compressedSize == 0 && m_uncompressedSize == 0)
        m_dataSize = 0;
    else
        m_dataSize = m_dataEnd + 1 - m_dataStart;
}

void ZipLocalFileBlock::setBlockSize(std::uint64_t size)
{
    if (size < headerLength())
        VDP_RAISE(Exception,
                  L"Argument nBlockSize is invalid. The input value must be equal or greater than the current local "
                  L"file header size.",
                  "norvel::platform::zip64::ZipLocalFileBlock::setBlockSize", kSource);
    m_blockSize = size;
}

void ZipLocalFileBlock::load()
{
    ZipCentralDir* directory = m_manager->getCentralDir();
    if (!directory) {
        m_manager->loadZipCentralDirectory();
        directory = m_manager->getCentralDir();
    }
    ZipCentralFileHeader* header = directory->findCentralFileHeader(getFileName());
    if (!header)
        header = directory->findRemovedCentralFileHeader(getFileName());
    if (!header)
        VDP_RAISE(Exception, L"Can't load local file block because entry doesn't exist in central directory!",
                  "norvel::platform::zip64::ZipLocalFileBlock::load", kSource);
    seekableLoad(header->getLFHOffset(), header->getCompressedSize(), header->getUncompressedSize(), header->crc32);
}

void ZipLocalFileBlock::seekableLoad(std::uint64_t position, std::uint64_t compressed, std::uint64_t uncompressed,
                                     std::uint32_t crc)
{
    static constexpr const char* kMethod = "norvel::platform::zip64::ZipLocalFileBlock::seekableLoad";
    m_manager->setCurrentPosition(position);
    std::uint8_t fixed[30];
    m_manager->readExact(fixed, position, 30, "local file header");
    ByteCursor cursor(fixed, 30, position, m_manager->sourceName(), "local file header");
    if (cursor.u32() != kLocalFileHeaderSignature)
        VDP_RAISE_AT(Exception, L"Invalid zip local file header!", m_manager->describe(position), kMethod, kSource);
    versionNeeded = cursor.u16();
    flags = cursor.u16();
    compressionMethod = cursor.u16();
    lastModTime = cursor.u16();
    lastModDate = cursor.u16();
    crc32 = cursor.u32();
    compressedSize = cursor.u32();
    uncompressedSize = cursor.u32();
    fileNameLength = cursor.u16();
    extraFieldLength = cursor.u16();
    m_compressedSize = compressed;
    m_uncompressedSize = uncompressed;

    const std::uint64_t variable = std::uint64_t(fileNameLength) + extraFieldLength;
    std::vector<std::uint8_t> names(static_cast<std::size_t>(variable));
    if (variable)
        m_manager->readExact(names.data(), position + 30, variable, "local file name and extra field");
    if (extraFieldLength) {
        ByteCursor extra(names.data() + fileNameLength, extraFieldLength, position + 30 + fileNameLength,
                         m_manager->sourceName(), "local extra field");
        m_extraField = std::make_unique<ZipExtraField>();
        m_extraField->parseRecord(extra, extraFieldLength);
        if (m_extraField->hasZip64Record()) {
            Zip64Markers markers;
            markers.uncompressedSize = uncompressedSize == kMax32;
            markers.compressedSize = compressedSize == kMax32;
            std::uint64_t u = 0, c = 0, o = 0;
            std::uint32_t d = 0;
            if (m_extraField->readZip64Values(markers, u, c, o, d)) {
                if (markers.uncompressedSize && u != 0 && u != uncompressed)
                    VDP_RAISE_AT(Exception,
                                 L"Uncompressed from central dir is different from extra field in local file. Data "
                                 L"corrupted",
                                 m_manager->describe(position), kMethod, kSource);
                if (markers.compressedSize && c != 0 && c != compressed)
                    VDP_RAISE_AT(Exception,
                                 L"Compressed from central dir is different from extra field in local file. Data "
                                 L"corrupted",
                                 m_manager->describe(position), kMethod, kSource);
            }
        }
    }

    const std::uint64_t dataStart = position + 30 + variable;
    std::uint64_t dataLength = 0;
    if (compressionMethod == 0)
        dataLength = uncompressed;
    else if (compressionMethod == 8 || compressionMethod == 9)
        dataLength = compressed;
    else
        dataLength = compressed; // unknown methods: the stored extent, so that the block is bounded
    // The data must lie in the file before the central directory.
    const std::uint64_t limit = m_manager->getCentralDir() ? m_manager->getCentralDir()->getPosition()
                                                           : m_manager->size();
    if (dataStart > limit || dataLength > limit - dataStart)
        VDP_RAISE_AT(IOException,
                     L"Truncated entry: its data (" + std::to_wstring(dataLength) +
                         L" bytes) runs past the central directory",
                     m_manager->describe(dataStart), kMethod, kSource);

    // Deflate cannot expand data by more than about 1032 to 1: a larger
    // stated size is damage, and must not size anything a reader allocates.
    if (compressionMethod == 8 && uncompressed / 1032 > compressed + 1)
        VDP_RAISE_AT(IOException,
                     L"Corrupted entry: its stated size of " + std::to_wstring(uncompressed) +
                         L" bytes cannot come from " + std::to_wstring(compressed) + L" compressed bytes",
                     m_manager->describe(position), kMethod, kSource);

    const bool zeroHeader = crc32 == 0 && compressedSize == 0 && uncompressedSize == 0;
    if ((flags & 0x0008) || (zeroHeader && crc != 0 && compressed != 0 && uncompressed != 0))
        parseDataDescriptorRecord(dataStart + dataLength, crc, compressed, uncompressed);
    else
        m_descriptor.reset();

    m_dataStart = dataStart;
    m_dataEnd = dataStart + dataLength - 1;
    m_blockSize = 30 + variable + dataLength + (m_descriptor ? m_descriptor->length : 0);
    m_position = position;
    computeDataSize();
    m_dirty = false;
    resetStream();
    m_headerLoaded = true;
}

void ZipLocalFileBlock::parseDataDescriptorRecord(std::uint64_t at, std::uint32_t crc, std::uint64_t compressed,
                                                  std::uint64_t uncompressed)
{
    std::uint8_t words[24] = {};
    const std::uint64_t got = m_manager->readAt(words, at, 24);
    auto word = [&](int i) -> std::uint32_t { return getU32(words + 4 * i); };
    auto available = [&](int n) { return got >= std::uint64_t(4 * n); };
    auto descriptor = std::make_unique<ZipLocalFileDataDescriptor>();
    auto accept = [&](std::uint16_t length) {
        descriptor->crc32 = crc;
        descriptor->compressedSize = compressed;
        descriptor->uncompressedSize = uncompressed;
        descriptor->length = length;
        m_descriptor = std::move(descriptor);
    };
    if (available(3) && word(0) == crc && word(1) == std::uint32_t(compressed) && compressed <= kMax32 &&
        word(2) == std::uint32_t(uncompressed) && uncompressed <= kMax32)
        return accept(12);
    if (available(4) && word(0) == kDataDescriptorSignature && word(1) == crc && compressed <= kMax32 &&
        word(2) == std::uint32_t(compressed) && uncompressed <= kMax32 && word(3) == std::uint32_t(uncompressed))
        return accept(16);
    if (available(5) && word(0) == crc && (word(1) | std::uint64_t(word(2)) << 32) == compressed &&
        (word(3) | std::uint64_t(word(4)) << 32) == uncompressed)
        return accept(20);
    if (available(6) && word(0) == kDataDescriptorSignature && word(1) == crc &&
        (word(2) | std::uint64_t(word(3)) << 32) == compressed && (word(4) | std::uint64_t(word(5)) << 32) == uncompressed)
        return accept(24);
    VDP_RAISE_AT(Exception, L"Can't locate a valid local file data descriptor. The data is corrupted!",
                 m_manager->describe(at), "norvel::platform::zip64::ZipLocalFileBlock::parseDataDescriptorRecord",
                 kSource);
}

void ZipLocalFileBlock::fillFromCentralHeader(std::uint16_t version, std::uint16_t flagBits, std::uint16_t method,
                                              std::uint16_t time, std::uint16_t date, std::uint32_t crc,
                                              std::uint32_t compressed32, std::uint32_t uncompressed32,
                                              std::uint64_t compressed, std::uint64_t uncompressed,
                                              std::uint64_t offset)
{
    versionNeeded = version;
    flags = flagBits;
    compressionMethod = method;
    lastModTime = time;
    lastModDate = date;
    crc32 = crc;
    compressedSize = compressed32;
    uncompressedSize = uncompressed32;
    fileNameLength = static_cast<std::uint16_t>(m_fileName.size());
    extraFieldLength = 0;
    m_compressedSize = compressed;
    m_uncompressedSize = uncompressed;
    m_position = offset;
    m_dataStart = offset + 30 + fileNameLength;
    const std::uint64_t dataLength = method == 0 ? uncompressed : compressed;
    m_dataEnd = m_dataStart + dataLength - 1;
    m_blockSize = 30 + fileNameLength + dataLength;
    computeDataSize();
    resetStream();
    m_dirty = false;
    m_headerLoaded = false;
}

void ZipLocalFileBlock::validateCompressionOptions(int method, int option)
{
    static constexpr const char* kMethod = "norvel::platform::zip64::ZipLocalFileBlock::validateCompressionOptions";
    if (method == 9)
        VDP_RAISE(Exception, L"Deflate64 compression algorithm has not been supported yet!", kMethod, kSource);
    if (method != 0 && method != 8)
        VDP_RAISE(Exception, L"Compression method is not supported!", kMethod, kSource);
    if (option > 8 && option != 255)
        VDP_RAISE(Exception, L"Deflate option is out of supported range", kMethod, kSource);
    if (option < 0)
        VDP_RAISE(Exception, L"Deflate option is out of supported range", kMethod, kSource);
}

static std::uint16_t optionBits(int option)
{
    switch (option) {
    case 2: return 2;
    case 4: return 4;
    case 6:
    case 8: return 6;
    default: return 0;
    }
}

void ZipLocalFileBlock::setCompressionMethod(int method, int option)
{
    validateCompressionOptions(method, option);
    compressionMethod = static_cast<std::uint16_t>(method);
    if (method != 0)
        flags = static_cast<std::uint16_t>((flags & ~0x6) | optionBits(option));
    m_dirty = true;
}

void ZipLocalFileBlock::populateZipLocalBlockElements(int method, int option, bool seekable)
{
    validateCompressionOptions(method, option);
    if (m_fileName.size() > 65535)
        VDP_RAISE(Exception, L"Entry name too long! The max length is 65535!",
                  "norvel::platform::zip64::ZipLocalFileBlock::populateZipLocalBlockElements", kSource);
    fileNameLength = static_cast<std::uint16_t>(m_fileName.size());
    flags |= 0x0800;
    extraFieldLength = 0;
    compressionMethod = static_cast<std::uint16_t>(method);
    std::uint64_t headerSize = 30;
    if (seekable) {
        versionNeeded = ZipDataBlockManager::calculateVersionNeedToExtract(method);
        m_descriptor.reset();
    } else {
        versionNeeded = 45;
        m_descriptor = std::make_unique<ZipLocalFileDataDescriptor>();
        headerSize = 46;
    }
    if (m_manager->isZip64())
        versionNeeded = 45;
    if (method != 0)
        flags = static_cast<std::uint16_t>((flags & ~0x6) | optionBits(option));
    ZipDataBlockManager::currentDosDateTime(lastModDate, lastModTime);
    crc32 = compressedSize = uncompressedSize = 0;
    m_blockSize = headerSize + fileNameLength + extraFieldLength;
    m_dataStart = m_position + m_blockSize;
    m_dataEnd = m_dataStart - 1;
    m_dataSize = 0;
    resetStream();
    m_dirty = true;
    m_headerLoaded = true;
}

void ZipLocalFileBlock::preSaveRefresh()
{
    if (!m_stream)
        return;
    if (m_stream->isModified()) {
        ZipDataBlockManager::currentDosDateTime(lastModDate, lastModTime);
        crc32 = m_stream->getCRC32();
        if (m_descriptor)
            m_descriptor->crc32 = crc32;
        m_dirty = true;
    }
    if (m_stream->getCompressedSize() != m_compressedSize || m_stream->getUncompressedSize() != m_uncompressedSize ||
        m_stream->isModified()) {
        m_compressedSize = m_stream->getCompressedSize();
        m_uncompressedSize = m_stream->getUncompressedSize();
        if (m_compressedSize > kMax32 || m_uncompressedSize > kMax32 || m_position > kMax32) {
            if (!m_manager->isZip64())
                m_manager->switchToZip64();
            compressedSize = uncompressedSize = 0xFFFFFFFF;
            versionNeeded = 45;
        } else {
            compressedSize = static_cast<std::uint32_t>(m_compressedSize);
            uncompressedSize = static_cast<std::uint32_t>(m_uncompressedSize);
            versionNeeded = ZipDataBlockManager::calculateVersionNeedToExtract(compressionMethod == 9 ? 8
                                                                                                       : compressionMethod);
        }
        m_dirty = true;
    }
    if (m_position > kMax32 && !m_manager->isZip64())
        m_manager->switchToZip64();
    if (m_uncompressedSize == 0 && compressionMethod != 0 && m_dirty && m_headerLoaded) {
        // An entry without data is stored.
        compressionMethod = 0;
        versionNeeded = ZipDataBlockManager::calculateVersionNeedToExtract(0);
        flags &= static_cast<std::uint16_t>(~0x6);
    }
    if (m_manager->isZip64())
        versionNeeded = 45;
    m_dataStart = m_position + headerLength();
    computeDataSize();
}

void ZipLocalFileBlock::save()
{
    if (!m_dirty)
        return;
    if (!m_headerLoaded) {
        // A block derived from its central header alone has no header bytes
        // of its own to write; its data and header stay as they are.
        m_dirty = false;
        return;
    }
    if (m_manager->isSeekable()) {
        std::vector<std::uint8_t> bytes(30);
        putU32(&bytes[0], kLocalFileHeaderSignature);
        putU16(&bytes[4], versionNeeded);
        putU16(&bytes[6], flags);
        putU16(&bytes[8], compressionMethod);
        putU16(&bytes[10], lastModTime);
        putU16(&bytes[12], lastModDate);
        putU32(&bytes[14], crc32);
        putU32(&bytes[18], compressedSize);
        putU32(&bytes[22], uncompressedSize);
        putU16(&bytes[26], fileNameLength);
        std::vector<std::uint8_t> extra;
        if (m_extraField)
            m_extraField->save(extra);
        putU16(&bytes[28], static_cast<std::uint16_t>(extra.size()));
        if (fileNameLength == 0) {
            m_manager->writeBytesAt(m_position, bytes.data(), 30);
            VDP_RAISE(Exception, L"Can't save local file header : file name length is 0!",
                      "norvel::platform::zip64::ZipLocalFileBlock::save", kSource);
        }
        if (extra.size() != extraFieldLength)
            VDP_RAISE(Exception, L"Local file header extra field changed its length; the data would be overwritten",
                      "norvel::platform::zip64::ZipLocalFileBlock::save", kSource);
        bytes.insert(bytes.end(), m_fileName.begin(), m_fileName.end());
        bytes.insert(bytes.end(), extra.begin(), extra.end());
        m_manager->writeBytesAt(m_position, bytes.data(), bytes.size());
        if (m_descriptor) {
            m_descriptor->compressedSize = m_compressedSize;
            m_descriptor->uncompressedSize = m_uncompressedSize;
            std::vector<std::uint8_t> record(m_manager->isZip64() ? 24 : 16);
            putU32(&record[0], kDataDescriptorSignature);
            putU32(&record[4], m_descriptor->crc32);
            if (m_manager->isZip64()) {
                putU64(&record[8], m_compressedSize);
                putU64(&record[16], m_uncompressedSize);
            } else {
                putU32(&record[8], static_cast<std::uint32_t>(m_compressedSize));
                putU32(&record[12], static_cast<std::uint32_t>(m_uncompressedSize));
            }
            m_manager->writeBytesAt(m_dataEnd + 1, record.data(), record.size());
        }
    }
    m_manager->flush();
    m_dirty = false;
}

bool ZipLocalFileBlock::tryLoadAt(std::uint64_t position, std::uint64_t regionEnd)
{
    if (position >= regionEnd || regionEnd - position < 30)
        return false;
    std::uint8_t fixed[30];
    if (m_manager->readAt(fixed, position, 30) != 30 || getU32(fixed) != kLocalFileHeaderSignature)
        return false;
    const std::uint16_t version = getU16(fixed + 4), flagBits = getU16(fixed + 6), method = getU16(fixed + 8);
    const std::uint32_t crc = getU32(fixed + 14), c32 = getU32(fixed + 18), u32 = getU32(fixed + 22);
    const std::uint16_t nameLength = getU16(fixed + 26), extraLength = getU16(fixed + 28);
    if (nameLength != m_fileName.size() || position + 30 + nameLength + extraLength > regionEnd + 1)
        return false;
    std::vector<std::uint8_t> variable(std::size_t(nameLength) + extraLength);
    if (m_manager->readAt(variable.data(), position + 30, variable.size()) != variable.size())
        return false;
    if (std::memcmp(variable.data(), m_fileName.data(), nameLength) != 0)
        return false;
    std::uint64_t compressed = c32, uncompressed = u32;
    std::unique_ptr<ZipExtraField> extra;
    if (extraLength) {
        try {
            ByteCursor cursor(variable.data() + nameLength, extraLength, position + 30 + nameLength, {}, "extra");
            extra = std::make_unique<ZipExtraField>();
            extra->parseRecord(cursor, extraLength);
            if (extra->getUncompressedSize())
                uncompressed = extra->getUncompressedSize();
            if (extra->getCompressedSize())
                compressed = extra->getCompressedSize();
        } catch (const core::Exception&) {
            return false;
        }
    }
    const std::uint64_t dataStart = position + 30 + nameLength + extraLength;
    const std::uint64_t dataLength = method == 0 ? uncompressed : compressed;
    if (dataStart + dataLength > regionEnd + 1)
        return false; // the block's data runs past the free range
    versionNeeded = version;
    flags = flagBits;
    compressionMethod = method;
    lastModTime = getU16(fixed + 10);
    lastModDate = getU16(fixed + 12);
    crc32 = crc;
    compressedSize = c32;
    uncompressedSize = u32;
    fileNameLength = nameLength;
    extraFieldLength = extraLength;
    m_extraField = std::move(extra);
    m_compressedSize = compressed;
    m_uncompressedSize = uncompressed;
    m_descriptor.reset();
    m_dataStart = dataStart;
    m_dataEnd = dataStart + dataLength - 1;
    m_blockSize = 30 + std::uint64_t(nameLength) + extraLength + dataLength;
    m_position = position;
    computeDataSize();
    m_dirty = false;
    resetStream();
    m_headerLoaded = true;
    return true;
}

} // namespace norvel::platform::zip64
