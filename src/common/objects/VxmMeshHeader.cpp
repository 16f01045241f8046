#include "common/objects/VxmMeshHeader.h"

#include "common/objects/LittleEndianStream.h"
#include "common/objects/OctreeStreamOperators.h"
#include "common/objects/VxmFileVersion.h"
#include "platform/win/TextCodec.h"

#include <cctype>
#include <cmath>
#include <cstring>

namespace Morvik::Objects {

namespace {

constexpr std::uint64_t kTag = 0x56584D4D4553485Eull; // "^HSEMMXV" in file order

bool fail(std::istream& in)
{
    in.setstate(std::ios::failbit);
    return false;
}

// Either "major.minor" as two bytes around a ".", or a float.
bool readVersion(std::istream& in, VxmFileVersion& version)
{
    const std::istream::pos_type start = in.tellg();
    std::uint8_t major = 0;
    char separator = 0;
    if (!LittleEndian::read(in, major) || !in.get(separator))
        return false;
    if (separator == '.') {
        std::uint8_t minor = 0;
        if (!LittleEndian::read(in, minor))
            return false;
        version = VxmFileVersion(major, minor);
        return true;
    }
    if (start == std::istream::pos_type(-1) || !in.seekg(start))
        return fail(in);
    float value = 0.0f;
    if (!LittleEndian::read(in, value))
        return false;
    if (!std::isfinite(value) || value < 0.0f || value >= 256.0f)
        return fail(in);
    const float whole = std::trunc(value);
    const float minor = std::floor((value - whole) * 10.0f + 0.5f);
    version = VxmFileVersion(static_cast<std::uint8_t>(whole), static_cast<std::uint8_t>(minor));
    return true;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// 32 hexadecimal digits in either case with "-" after the 8th, 12th, 16th
// and 20th; white space before any character is skipped.
bool readTextId(std::istream& in, Norvel::Esmira::Common::LMUUID& id)
{
    unsigned char bytes[16] = {};
    int digit = 0;
    for (int position = 0; position < 36; ++position) {
        char c = 0;
        if (!(in >> std::ws) || !in.get(c))
            return false;
        if (position == 8 || position == 13 || position == 18 || position == 23) {
            if (c != '-')
                return fail(in);
            continue;
        }
        const int value = hexValue(c);
        if (value < 0)
            return fail(in);
        bytes[digit / 2] = static_cast<unsigned char>(bytes[digit / 2] | (digit % 2 == 0 ? value << 4 : value));
        ++digit;
    }
    id = Norvel::Esmira::Common::LMUUID(bytes, sizeof(bytes));
    return true;
}

// A damaged name stays readable: an unpaired surrogate becomes U+FFFD.
bool readName(std::istream& in, std::wstring& name)
{
    name.clear();
    std::uint16_t length = 0;
    if (!LittleEndian::read(in, length) || !LittleEndian::countFits(in, length, 2))
        return false;
    std::u16string units;
    units.reserve(length);
    for (std::uint16_t i = 0; i < length; ++i) {
        std::uint16_t unit = 0;
        if (!LittleEndian::read(in, unit)) {
            name = platform::win::utf16ToWideLenient(units);
            return false;
        }
        units.push_back(static_cast<char16_t>(unit));
    }
    name = platform::win::utf16ToWideLenient(units);
    return true;
}

bool readBounds(std::istream& in, Box<double>& box)
{
    double values[6];
    for (double& value : values)
        if (!LittleEndian::read(in, value))
            return false;
    box = Box<double>(Vector3<double>(values[0], values[1], values[2]), Vector3<double>(values[3], values[4], values[5]));
    return true;
}

bool readBody(std::istream& in, VxmMeshHeader& header)
{
    VxmFileVersion version;
    if (!readVersion(in, version))
        return false;
    if (version < VxmFileVersion(1, 1)) {
        if (!readTextId(in, header.id))
            return false;
    } else if (!readNodeId(in, header.id)) {
        return false;
    }

    float level = 1.0f;
    const bool levelRead = LittleEndian::read(in, level);
    const double stored = static_cast<double>(level) * 13.0 + 2.5;
    if (!std::isfinite(stored) || std::fabs(stored) >= 9.0e18)
        return fail(in);
    header.lodLevel = static_cast<std::uint16_t>(static_cast<std::int64_t>(stored));
    if (!levelRead)
        return false;

    std::int32_t indexType = 0;
    const bool indexTypeRead = LittleEndian::read(in, indexType);
    header.indexType = static_cast<MeshIndexType>(indexType);
    if (!indexTypeRead)
        return false;
    for (std::uint32_t* count :
         {&header.positionsCount, &header.normalsCount, &header.textureCoordsCount, &header.indicesCount})
        if (!LittleEndian::read(in, *count))
            return false;
    char reserved[16];
    if (!in.read(reserved, sizeof(reserved)))
        return false;
    if (!readBounds(in, header.boundingBox) || !readName(in, header.name))
        return false;
    return static_cast<bool>(in >> header.cellAddress);
}

} // namespace

std::istream& operator>>(std::istream& in, VxmMeshHeader& header)
{
    const std::istream::pos_type start = in.tellg();
    std::uint64_t tag = 0;
    const bool tagRead = LittleEndian::read(in, tag);
    header.tag = tagRead ? tag : 0;
    if (header.tag != kTag) {
        // No header here: leave the stream where it was for other readers.
        const std::ios::iostate state = in.rdstate();
        in.clear();
        if (start != std::istream::pos_type(-1))
            in.seekg(start);
        in.setstate(state);
        return in;
    }
    readBody(in, header);
    return in;
}

} // namespace Morvik::Objects
