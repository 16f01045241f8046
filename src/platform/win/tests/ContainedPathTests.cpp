// The rule for names found inside files: beside or below, never elsewhere.

#include <gtest/gtest.h>

#include <string>

#include "platform/win/ContainedPath.h"

namespace {

TEST(ContainedPath, OnlyNamesBesideOrBelowPass)
{
    using namespace std::string_literals;
    struct Case {
        std::wstring name;
        bool contained;
    } cases[] = {
        {L"texture.png", true},   {L"a/b/c.png", true},       {L"a/..b/c", true},     {L"..texture", true},
        {L"", false},             {L"..", false},             {L"../up.png", false},  {L"a/../../up", false},
        {L"a/..", false},         {L"/etc/passwd", false},    {L"C:/x.png", false},   {L"c:x", false},
        {L"a\0b"s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        EXPECT_EQ(platform::win::isContainedRelativePath(c.name), c.contained);
    }
}

} // namespace
