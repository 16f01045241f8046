#include "common/objects/LODUtils.h"
#include "common/objects/VxmFileVersion.h"

#include <gtest/gtest.h>

using namespace Morvik::Objects;

struct ParseCase {
    const char* text;
    int major;
    int minor;
};

class VxmFileVersionParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(VxmFileVersionParse, ParsesLikeAtoiOrFallsBackToCurrent)
{
    const auto& c = GetParam();
    const VxmFileVersion version{std::string(c.text)};
    EXPECT_EQ(version.major, c.major) << c.text;
    EXPECT_EQ(version.minor, c.minor) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Texts, VxmFileVersionParse,
                         ::testing::Values(ParseCase{"1.9", 1, 9}, ParseCase{"2", 1, 9}, ParseCase{"1.2.3", 1, 9},
                                           ParseCase{"", 1, 9}, ParseCase{"abc.def", 0, 0}, ParseCase{"1.", 1, 0},
                                           ParseCase{".5", 0, 5}, ParseCase{"300.1", 44, 1},
                                           ParseCase{" 1.7x", 1, 7}));

struct RangeCase {
    VxmFileVersion version;
    bool current;
    bool supported;
    bool newer;
    bool older;
    bool migration;
};

class VxmFileVersionRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(VxmFileVersionRange, ClassifiesAgainstTheSupportedRange)
{
    const auto& c = GetParam();
    EXPECT_EQ(c.version.IsCurrentVersion(), c.current) << c.version.ToString();
    EXPECT_EQ(c.version.IsSupportedVersion(), c.supported) << c.version.ToString();
    EXPECT_EQ(c.version.IsNewerVersionThanSupported(), c.newer) << c.version.ToString();
    EXPECT_EQ(c.version.IsOlderVersionThanSupported(), c.older) << c.version.ToString();
    EXPECT_EQ(c.version.isMigrationRequired(), c.migration) << c.version.ToString();
}

INSTANTIATE_TEST_SUITE_P(
    Versions, VxmFileVersionRange,
    ::testing::Values(RangeCase{VxmFileVersion(1, 9), true, true, false, false, false},
                      RangeCase{VxmFileVersion(1, 8), false, true, false, false, false},
                      RangeCase{VxmFileVersion(1, 7), false, true, false, false, true},
                      RangeCase{VxmFileVersion(0, 6), false, true, false, false, true},
                      RangeCase{VxmFileVersion(0, 5), false, false, false, true, true},
                      RangeCase{VxmFileVersion(2, 0), false, false, true, false, false}));

TEST(VxmFileVersion, DefaultIsCurrentAndTextsRoundTrip)
{
    EXPECT_EQ(VxmFileVersion().ToString(), "1.9");
    EXPECT_EQ(VxmFileVersion(std::string("abc.def")).ToString(), "Invalid vxm file version");
    EXPECT_FALSE(VxmFileVersion::InvalidVersion.IsValid());
    EXPECT_TRUE(VxmFileVersion(0, 1).IsValid());
    EXPECT_TRUE(VxmFileVersion(1, 10) > VxmFileVersion(1, 9));
    EXPECT_TRUE(VxmFileVersion(2, 0) > VxmFileVersion(1, 255));
    EXPECT_TRUE(VxmFileVersion(1, 9) <= VxmFileVersion(1, 9));
    EXPECT_TRUE(VxmFileVersion(1, 9) >= VxmFileVersion(1, 9));
}

TEST(LODUtils, TagsOnlyLevelsOneToFifteen)
{
    EXPECT_EQ(LODUtils::GenerateLODTextureTag(L"tex0", 3), L"tex0LVL-3");
    EXPECT_EQ(LODUtils::GenerateLODTextureTag(L"tex0", 15), L"tex0LVL-15");
    for (int level : {0, -1, 16})
        EXPECT_EQ(LODUtils::GenerateLODTextureTag(L"tex0", level), L"tex0") << level;
}
