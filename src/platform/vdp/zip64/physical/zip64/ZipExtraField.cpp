#include "platform/vdp/zip64/physical/zip64/ZipExtraField.h"

#include "platform/vdp/zip64/physical/zip64/ByteCursor.h"
#include "platform/vdp/zip64/physical/zip64/ZipDataBlockManager.h"
#include "platform/vdp/core/Exception.h"

namespace norvel::platform::zip64 {
namespace {
constexpr const char* kSource = "src/physical/zip64/ZipExtraField";
constexpr std::size_t kMaxIndexValues = 16382;
} // namespace

void ZipExtraField::parseRecord(ByteCursor& cursor, std::uint16_t length)
{
    // The field's bytes must all be there before any record is taken.
    const std::uint8_t* field = cursor.bytes(length);
    std::size_t left = length;
    const std::uint8_t* at = field;
    while (left > 3) {
        const std::uint16_t headerId = getU16(at);
        const std::uint16_t dataLength = getU16(at + 2);
        if (dataLength == 0xFFFF)
            VDP_RAISE(Exception, L"Extra Field length is an invalid value: 64K",
                      "norvel::platform::zip64::ZipExtraField::parseRecord", kSource);
        if (dataLength > left - 4)
            break; // the rest does not hold a whole record
        auto record = std::make_unique<ZipExtraData>(
            headerId, std::vector<std::uint8_t>(at + 4, at + 4 + dataLength));
        if (headerId == kZip64HeaderId)
            takeZip64Values(*record);
        m_records.push_back(std::move(record));
        at += 4 + dataLength;
        left -= 4 + std::size_t(dataLength);
    }
}

void ZipExtraField::parseRecordBuffered(ZipDataBlockManager& manager, std::uint16_t length)
{
    if (manager.bufferRemaining() < length) {
        const std::wstring location = manager.describe(manager.bufferCursor("extra field").fileOffset());
        manager.releaseBuffer();
        VDP_RAISE_AT(IOException, L"Corrupted ZIP Extra Field!", location,
                     "norvel::platform::zip64::ZipExtraField::parseRecordBuffered", kSource);
    }
    ByteCursor cursor = manager.bufferCursor("extra field");
    try {
        parseRecord(cursor, length);
    } catch (...) {
        manager.releaseBuffer();
        throw;
    }
    manager.advanceBuffer(cursor.consumed());
}

void ZipExtraField::takeZip64Values(const ZipExtraData& record)
{
    // The record as this engine writes it (all three values); the values of
    // records written elsewhere, which hold only what overflowed, are picked
    // by readZip64Values once the header's fields are known.
    const auto& data = record.getData();
    m_uncompressedSize = data.size() >= 8 ? getU64(data.data()) : 0;
    m_compressedSize = data.size() >= 16 ? getU64(data.data() + 8) : 0;
    m_localHeaderOffset = data.size() >= 24 ? getU64(data.data() + 16) : 0xFFFFFFFF;
    m_diskNumberStart = data.size() >= 28 ? getU32(data.data() + 24) : 0xFFFFFFFF;
}

bool ZipExtraField::readZip64Values(const Zip64Markers& markers, std::uint64_t& uncompressed,
                                    std::uint64_t& compressed, std::uint64_t& offset, std::uint32_t& disk) const
{
    const ZipExtraData* record = findRecord(kZip64HeaderId);
    if (!record)
        return false;
    const auto& data = record->getData();
    std::size_t at = 0;
    auto take64 = [&](std::uint64_t& value) {
        if (at + 8 > data.size())
            return false;
        value = getU64(data.data() + at);
        at += 8;
        return true;
    };
    if (markers.uncompressedSize && !take64(uncompressed))
        return false;
    if (markers.compressedSize && !take64(compressed))
        return false;
    if (markers.localHeaderOffset && !take64(offset))
        return false;
    if (markers.diskNumber) {
        if (at + 4 > data.size())
            return false;
        disk = getU32(data.data() + at);
    }
    return true;
}

void ZipExtraField::setCompressedSize(std::uint64_t value)
{
    if (value == kUnset)
        VDP_RAISE(Exception, L"Bad zi64 trigger value set for compressed size!",
                  "norvel::platform::zip64::ZipExtraField::setCompressedSize", kSource);
    m_compressedSizeToWrite = m_compressedSize = value;
}

void ZipExtraField::setUncompressedSize(std::uint64_t value)
{
    if (value == kUnset)
        VDP_RAISE(Exception, L"Bad zi64 trigger value set for uncompressed size!",
                  "norvel::platform::zip64::ZipExtraField::setUncompressedSize", kSource);
    m_uncompressedSizeToWrite = m_uncompressedSize = value;
}

void ZipExtraField::setLHOffset(std::uint64_t value)
{
    if (value == kUnset)
        VDP_RAISE(Exception, L"Bad zi64 trigger value set for local header offset!",
                  "norvel::platform::zip64::ZipExtraField::setLHOffset", kSource);
    m_localHeaderOffsetToWrite = m_localHeaderOffset = value;
}

ZipExtraData* ZipExtraField::findRecord(std::uint16_t headerId) const
{
    for (const auto& record : m_records)
        if (record->getHeaderId() == headerId)
            return record.get();
    return nullptr;
}

bool ZipExtraField::hasZip64Record() const { return findRecord(kZip64HeaderId) != nullptr; }

void ZipExtraField::removeZip64Record()
{
    std::erase_if(m_records, [](const auto& r) { return r->getHeaderId() == kZip64HeaderId; });
}

void ZipExtraField::createZip64ExtraPadding()
{
    m_records.push_back(std::make_unique<ZipExtraData>(kZip64HeaderId, std::vector<std::uint8_t>(24, 0)));
}

void ZipExtraField::preSaveRefresh()
{
    if (m_compressedSizeToWrite == kUnset || m_uncompressedSizeToWrite == kUnset ||
        m_localHeaderOffsetToWrite == kUnset)
        return;
    ZipExtraData* record = findRecord(kZip64HeaderId);
    if (!record) {
        createZip64ExtraPadding();
        record = m_records.back().get();
    }
    if (record->getData().size() < 24)
        record->data().resize(24, 0); // shorter records written elsewhere grow to the full form
    m_compressedSize = m_compressedSizeToWrite;
    m_uncompressedSize = m_uncompressedSizeToWrite;
    m_localHeaderOffset = m_localHeaderOffsetToWrite;
    putU64(record->data().data(), m_uncompressedSize);
    putU64(record->data().data() + 8, m_compressedSize);
    putU64(record->data().data() + 16, m_localHeaderOffset);
}

std::uint16_t ZipExtraField::getExtraFieldLength() const
{
    std::size_t total = 0;
    for (const auto& record : m_records)
        total += 4 + std::size_t(record->getDataLength());
    if (total > 0xFFFF)
        VDP_RAISE(Exception, L"Corrupted extra field data: extra field data should not exceed 64KB!",
                  "norvel::platform::zip64::ZipExtraField::getExtraFieldLength", kSource);
    return static_cast<std::uint16_t>(total);
}

void ZipExtraField::save(std::vector<std::uint8_t>& out)
{
    preSaveRefresh();
    for (const auto& record : m_records) {
        std::uint8_t head[4];
        putU16(head, record->getHeaderId());
        putU16(head + 2, record->getDataLength());
        out.insert(out.end(), head, head + 4);
        out.insert(out.end(), record->getData().begin(), record->getData().end());
    }
}

void ZipExtraField::setDeflateIndex(const std::vector<std::uint32_t>& index)
{
    for (auto it = m_records.begin(); it != m_records.end(); ++it) {
        if ((*it)->getHeaderId() == kDeflateIndexHeaderId) {
            m_records.erase(it);
            break;
        }
    }
    if (index.empty())
        return;
    std::vector<std::uint32_t> kept = index;
    if (kept.size() > kMaxIndexValues) {
        const std::uint32_t chunk = kept.back();
        kept.resize(kMaxIndexValues - 1);
        kept.push_back(chunk);
    }
    std::vector<std::uint8_t> data(kept.size() * 4);
    for (std::size_t i = 0; i < kept.size(); ++i)
        putU32(data.data() + 4 * i, kept[i]);
    m_records.push_back(std::make_unique<ZipExtraData>(kDeflateIndexHeaderId, std::move(data)));
}

void ZipExtraField::getDeflateIndex(std::vector<std::uint32_t>& index) const
{
    const ZipExtraData* record = findRecord(kDeflateIndexHeaderId);
    if (!record)
        return;
    const auto& data = record->getData();
    for (std::size_t at = 0; at + 4 <= data.size(); at += 4)
        index.push_back(getU32(data.data() + at));
}

} // namespace norvel::platform::zip64
