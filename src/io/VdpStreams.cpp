#include "io/VdpStreams.h"

#include "platform/bytes/ByteCursor.h"
#include "platform/win/TextCodec.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace Morvik::IO {

using norvel::platform::core::IDataReadStream;
using norvel::platform::core::IDataWriter;

namespace {

std::uint64_t writeBytes(IDataWriter* writer, const void* bytes, std::uint64_t count)
{
    if (!writer || !writer->canWrite()) return 0;
    return writer->writeAll(bytes, count) ? count : 0;
}

std::uint64_t readBytes(IDataReadStream* reader, void* bytes, std::uint64_t count)
{
    if (!reader || !reader->hasMoreData()) return 0;
    return reader->read(bytes, count) == count ? count : 0;
}

template <class T>
std::uint64_t writeValue(IDataWriter* writer, const T& value)
{
    std::uint8_t bytes[sizeof(T)];
    ::platform::bytes::storeLittle(bytes, value);
    return writeBytes(writer, bytes, sizeof(T));
}

// A short read leaves the value as it was.
template <class T>
std::uint64_t readValue(IDataReadStream* reader, T& value)
{
    std::uint8_t bytes[sizeof(T)];
    const std::uint64_t n = readBytes(reader, bytes, sizeof(T));
    if (n) value = ::platform::bytes::loadLittle<T>(bytes);
    return n;
}

std::uint64_t writePoint(IDataWriter* writer, const Objects::Vector3<double>& p)
{
    return writeValue(writer, p.x) + writeValue(writer, p.y) + writeValue(writer, p.z);
}

std::uint64_t readPoint(IDataReadStream* reader, Objects::Vector3<double>& p)
{
    return readValue(reader, p.x) + readValue(reader, p.y) + readValue(reader, p.z);
}

// Package names have always carried '?' where a character could not be
// stored, so damaged names keep that mark rather than U+FFFD.
constexpr char16_t kUnstorableMark = u'?';

std::u16string utf16Name(const std::wstring& name)
{
    return platform::win::wideToUtf16Lenient(name, kUnstorableMark);
}

// Unpaired surrogates from a damaged file: keep the other units.
std::wstring wideName(const std::u16string& units) { return platform::win::utf16ToWideLenient(units, kUnstorableMark); }

} // namespace

std::uint64_t vdpWriteStream(DataWriterPtr writer, const Objects::VxmFileVersion& version)
{
    const std::uint8_t separator = '.';
    return writeValue(writer.get(), version.major) + writeValue(writer.get(), separator) +
           writeValue(writer.get(), version.minor);
}

std::uint64_t vdpReadStream(DataReadStreamPtr reader, Objects::VxmFileVersion& version)
{
    std::uint8_t separator = 0;
    const std::uint64_t n =
        readValue(reader.get(), version.major) + readValue(reader.get(), separator) + readValue(reader.get(), version.minor);
    return n == 3 ? 3 : 0;
}

std::uint64_t vdpWriteStream(DataWriterPtr writer, const std::u16string& text)
{
    std::vector<std::uint8_t> bytes(2 * (text.size() + 1), 0);
    for (std::size_t i = 0; i < text.size(); ++i) ::platform::bytes::storeLittle(&bytes[2 * i], text[i]);
    return writeBytes(writer.get(), bytes.data(), bytes.size());
}

std::uint64_t vdpReadStream(DataReadStreamPtr reader, std::u16string& text)
{
    text.clear();
    std::uint64_t count = 0;
    for (;;) {
        char16_t unit;
        if (!readValue(reader.get(), unit)) return 0;
        count += 2;
        if (unit == 0) return count;
        text.push_back(unit);
    }
}

std::uint64_t vdpWriteStream(DataWriterPtr writer, const Objects::OctreeCellAdress& address)
{
    const auto count = static_cast<std::int32_t>(address.size());
    std::vector<std::uint8_t> codes(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) codes[std::size_t(i)] = address.at(i);
    std::uint64_t n = writeValue(writer.get(), count);
    if (count > 0) n += writeBytes(writer.get(), codes.data(), codes.size());
    return n;
}

std::uint64_t vdpReadStream(DataReadStreamPtr reader, Objects::OctreeCellAdress& address)
{
    std::int32_t count = 0;
    if (!readValue(reader.get(), count)) return 0;
    // Codes are read one by one, so a damaged count stops at the end of the data.
    for (std::int32_t i = 0; i < count; ++i) {
        std::uint8_t code;
        if (!readValue(reader.get(), code)) return 0;
        address.push_back(code);
    }
    return 4 + std::uint64_t(count > 0 ? count : 0);
}

std::uint64_t vdpWriteStream(DataWriterPtr writer, const Norvel::Esmira::Common::LMUUID& id)
{
    return writeBytes(writer.get(), id.data(), id.size());
}

std::uint64_t vdpReadStream(DataReadStreamPtr reader, Norvel::Esmira::Common::LMUUID& id)
{
    unsigned char bytes[Norvel::Esmira::Common::LMUUID::size()];
    if (!readBytes(reader.get(), bytes, sizeof(bytes))) return 0;
    id = Norvel::Esmira::Common::LMUUID(bytes, sizeof(bytes));
    return sizeof(bytes);
}

std::uint64_t vdpWriteStream(DataWriterPtr writer, const Objects::VxmMeshHeader& header)
{
    IDataWriter* w = writer.get();
    std::uint64_t n = writeValue(w, kVxmMeshHeaderTag);
    n += vdpWriteStream(writer, header.id);
    n += writeValue(w, header.lodLevel);
    n += writeValue(w, static_cast<std::int32_t>(header.indexType));
    n += writeValue(w, header.positionsCount) + writeValue(w, header.normalsCount) +
         writeValue(w, header.textureCoordsCount) + writeValue(w, header.indicesCount);
    n += writePoint(w, header.boundingBox.getMin()) + writePoint(w, header.boundingBox.getMax());
    n += vdpWriteStream(writer, utf16Name(header.name));
    n += vdpWriteStream(writer, header.cellAddress);
    return n;
}

std::uint64_t vdpReadStream(DataReadStreamPtr reader, Objects::VxmMeshHeader& header,
                            const Objects::VxmFileVersion& packageVersion)
{
    IDataReadStream* r = reader.get();
    std::uint64_t tag = 0;
    if (!readValue(r, tag) || tag != kVxmMeshHeaderTag) return 0;
    header.tag = tag;
    std::uint64_t n = 8;
    n += vdpReadStream(reader, header.id);
    const bool currentLayout = Objects::VxmFileVersion(std::string("1.5")) <= packageVersion;
    if (currentLayout) {
        n += readValue(r, header.lodLevel);
    } else {
        float f = 0;
        if (const std::uint64_t got = readValue(r, f)) {
            // A level outside 0..15 cannot come from a real file; such a part counts as unread.
            const float level = f * 13.0f + 2.5f;
            if (std::isfinite(level) && level >= 0.0f && level < 65536.0f) {
                header.lodLevel = static_cast<std::uint16_t>(level);
                n += got;
            }
        }
    }
    std::int32_t indexType = header.indexType;
    if (const std::uint64_t got = readValue(r, indexType)) {
        header.indexType = indexType == 0 ? Objects::UShortIndexType : Objects::UIntIndexType;
        n += got;
    }
    n += readValue(r, header.positionsCount) + readValue(r, header.normalsCount) +
         readValue(r, header.textureCoordsCount) + readValue(r, header.indicesCount);
    if (!currentLayout)
        for (int i = 0; i < 4; ++i) {
            std::uint32_t skipped;
            n += readValue(r, skipped);
        }
    Objects::Vector3<double> minimum = header.boundingBox.getMin(), maximum = header.boundingBox.getMax();
    n += readPoint(r, minimum) + readPoint(r, maximum);
    header.boundingBox = Objects::Box<double>(minimum, maximum);
    std::u16string name;
    if (const std::uint64_t got = vdpReadStream(reader, name)) {
        header.name = wideName(name);
        n += got;
    }
    n += vdpReadStream(reader, header.cellAddress);
    return n;
}

std::uint64_t vdpMeshHeaderSize(const Objects::VxmMeshHeader& header)
{
    return 8 + Norvel::Esmira::Common::LMUUID::size() + 2 + 4 + 16 + 48 + 2 * (utf16Name(header.name).size() + 1) + 4 +
           header.cellAddress.size();
}

} // namespace Morvik::IO
