#include "common/objects/LittleEndianStream.h"
#include "common/objects/VxmMeshHeader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace Morvik::Objects;
using Norvel::Esmira::Common::LMUUID;

namespace {

const std::string kTag = "^HSEMMXV";
const char* const kIdText = "0123abcd-EF01-2345-6789-abcdef012345";

LMUUID textId()
{
    const unsigned char bytes[16] = {0x01, 0x23, 0xab, 0xcd, 0xef, 0x01, 0x23, 0x45,
                                     0x67, 0x89, 0xab, 0xcd, 0xef, 0x01, 0x23, 0x45};
    return LMUUID(bytes, 16);
}

template <class T>
std::string le(T value)
{
    std::ostringstream out;
    LittleEndian::write(out, value);
    return out.str();
}

// The fields after the id: level float, index type, counts, reserved,
// bounds, name, cell address.
std::string body(float level, const std::u16string& name)
{
    std::string bytes = le(level) + le<std::int32_t>(1);
    for (std::uint32_t count : {10u, 10u, 0u, 24u})
        bytes += le(count);
    bytes += std::string(16, '\x7f');
    for (double v : {-1.0, -2.0, -3.0, 4.0, 5.0, 6.0})
        bytes += le(v);
    bytes += le(static_cast<std::uint16_t>(name.size()));
    for (char16_t unit : name)
        bytes += le(static_cast<std::uint16_t>(unit));
    bytes += le<std::int32_t>(2) + std::string("\x03\x07", 2);
    return bytes;
}

std::string rawIdRecord(const std::string& version, const LMUUID& id, float level = 1.0f,
                        const std::u16string& name = u"node")
{
    return kTag + version + std::string(reinterpret_cast<const char*>(id.data()), 16) + body(level, name);
}

} // namespace

TEST(VxmMeshHeader, ReadsACurrentRecord)
{
    const LMUUID id;
    std::istringstream in(rawIdRecord(std::string("\x01.\x02", 3), id, 1.0f, u"n\U0001F600"));
    VxmMeshHeader header;
    in >> header;
    ASSERT_FALSE(in.fail());
    EXPECT_EQ(header.tag, 0x56584D4D4553485Eull);
    EXPECT_EQ(header.id, id);
    EXPECT_EQ(header.lodLevel, 15u);
    EXPECT_EQ(header.indexType, UIntIndexType);
    EXPECT_EQ(header.positionsCount, 10u);
    EXPECT_EQ(header.indicesCount, 24u);
    EXPECT_DOUBLE_EQ(header.boundingBox.minZ(), -3.0);
    EXPECT_DOUBLE_EQ(header.boundingBox.maxX(), 4.0);
    EXPECT_EQ(header.name, std::wstring(L"n\U0001F600")) << "surrogate pairs become one wide character";
    ASSERT_EQ(header.cellAddress.size(), 2u);
    EXPECT_EQ(header.cellAddress.at(1), 7);
    EXPECT_EQ(in.peek(), std::char_traits<char>::eof());
}

TEST(VxmMeshHeader, KeepsADamagedNameReadable)
{
    // A high surrogate cut from its pair, then a lone low one at the end.
    std::istringstream in(rawIdRecord(std::string("\x01.\x02", 3), LMUUID(), 1.0f, u"a\xD83D" u"b\xDE00"));
    VxmMeshHeader header;
    in >> header;
    ASSERT_FALSE(in.fail());
    EXPECT_EQ(header.name, std::wstring(L"a\uFFFDb\uFFFD"));
    ASSERT_EQ(header.cellAddress.size(), 2u) << "the fields after the name are still read";
}

struct VersionCase {
    const char* name;
    std::string versionBytes;
    bool textId;
};

class VxmMeshHeaderVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VxmMeshHeaderVersion, OlderThanOnePointOneStoresTheIdAsText)
{
    const auto& c = GetParam();
    const std::string record = c.textId ? kTag + c.versionBytes + "  " + kIdText + body(1.0f, u"")
                                        : rawIdRecord(c.versionBytes, textId());
    std::istringstream in(record);
    VxmMeshHeader header;
    in >> header;
    ASSERT_FALSE(in.fail()) << c.name;
    EXPECT_EQ(header.id, textId()) << c.name;
    EXPECT_EQ(header.positionsCount, 10u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Versions, VxmMeshHeaderVersion,
                         ::testing::Values(VersionCase{"bytes 1.2", std::string("\x01.\x02", 3), false},
                                           VersionCase{"bytes 1.0", std::string("\x01.\x00", 3), true},
                                           VersionCase{"float 1.1", le(1.1f), false},
                                           VersionCase{"float 1.0", le(1.0f), true},
                                           VersionCase{"float 0.9", le(0.9f), true}));

TEST(VxmMeshHeader, LevelIsStoredThroughItsFloatForm)
{
    for (const auto& [stored, level] : {std::pair{1.0f, 15}, std::pair{0.0f, 2}, std::pair{0.5f, 9}}) {
        std::istringstream in(rawIdRecord(std::string("\x01.\x05", 3), LMUUID(), stored));
        VxmMeshHeader header;
        in >> header;
        EXPECT_EQ(header.lodLevel, level) << stored;
    }
}

TEST(VxmMeshHeader, WithoutTheTagNothingButTheTagChanges)
{
    std::istringstream in("not a header at all");
    VxmMeshHeader header;
    header.positionsCount = 77;
    header.name = L"kept";
    in >> header;
    EXPECT_FALSE(in.fail());
    EXPECT_EQ(in.tellg(), 0);
    EXPECT_EQ(header.positionsCount, 77u);
    EXPECT_EQ(header.name, L"kept");
    EXPECT_NE(header.tag, 0x56584D4D4553485Eull);
}

TEST(VxmMeshHeader, EmptyNameAndBadTextIds)
{
    std::istringstream in(rawIdRecord(std::string("\x01.\x09", 3), LMUUID(), 1.0f, u""));
    VxmMeshHeader header;
    header.name = L"old";
    in >> header;
    EXPECT_FALSE(in.fail());
    EXPECT_TRUE(header.name.empty());

    std::string badSeparator = std::string(kIdText);
    badSeparator[8] = '+';
    std::istringstream bad(kTag + std::string("\x01.\x00", 3) + badSeparator + body(1.0f, u""));
    VxmMeshHeader untouched;
    untouched.positionsCount = 5;
    bad >> untouched;
    EXPECT_TRUE(bad.fail());
    EXPECT_EQ(untouched.positionsCount, 5u);
}

TEST(VxmMeshHeader, TruncatedRecordsFailWithoutInventingFields)
{
    const std::string record = rawIdRecord(std::string("\x01.\x02", 3), LMUUID(), 1.0f, u"name");
    for (std::size_t length = 8; length < record.size(); ++length) {
        std::istringstream in(record.substr(0, length));
        VxmMeshHeader header;
        header.boundingBox = Box<double>(Vector3<double>(9, 9, 9), Vector3<double>(9, 9, 9));
        in >> header;
        EXPECT_TRUE(in.fail()) << "cut at " << length;
        // The bounds are taken whole or not at all.
        const bool untouched = header.boundingBox.minX() == 9.0;
        const bool complete = header.boundingBox.minX() == -1.0 && header.boundingBox.maxZ() == 6.0;
        EXPECT_TRUE(untouched || complete) << "cut at " << length;
    }
}

TEST(VxmMeshHeader, CountsBeyondTheBytesPresentAreRefused)
{
    std::string record = rawIdRecord(std::string("\x01.\x02", 3), LMUUID(), 1.0f, u"ab");
    // The name length sits 2 + 2 * 2 + 4 + 2 bytes before the end.
    const std::size_t nameLength = record.size() - (2 + 4 + 2 * 2 + 2);
    record[nameLength] = '\xff';
    record[nameLength + 1] = '\xff';
    std::istringstream in(record);
    VxmMeshHeader header;
    in >> header;
    EXPECT_TRUE(in.fail());
    EXPECT_TRUE(header.name.empty());
}

TEST(VxmMeshHeader, FlippedBytesNeverReadPastTheRecord)
{
    const std::string record = rawIdRecord(std::string("\x01.\x02", 3), LMUUID(), 1.0f, u"name");
    for (std::size_t at = 0; at < record.size(); ++at)
        for (const unsigned char mask : {0x01, 0x80, 0xFF}) {
            std::string damaged = record;
            damaged[at] = static_cast<char>(damaged[at] ^ mask);
            std::istringstream in(damaged);
            VxmMeshHeader header;
            in >> header;
            if (!in.fail()) {
                EXPECT_LE(in.tellg(), static_cast<std::streamoff>(record.size())) << "byte " << at;
            }
            EXPECT_LE(header.name.size(), 0xFFFFu);
        }
}
