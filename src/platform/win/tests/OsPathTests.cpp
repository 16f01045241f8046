#include "platform/win/OsPath.h"

#include "platform/win/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <string>

namespace platform::win {
namespace {

TEST(OsPath, NonAsciiNamesAreUtf8BytesInAnyLocale)
{
    test::ScratchFolder folder;
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    for (const char* locale : {"C", "C.UTF-8"}) {
        SCOPED_TRACE(locale);
        ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr);
        const std::wstring name = L"m\u00F8bler \u20AC \U0001F600.obj";
        const std::filesystem::path path = toOsPath(name);
        EXPECT_EQ(path.native(), "m\xC3\xB8" "bler \xE2\x82\xAC \xF0\x9F\x98\x80.obj");
        EXPECT_EQ(fromOsPath(path), name);
        // The bytes name the file a UTF-8 program sees.
        std::ofstream(folder.path() / path) << "x";
        EXPECT_TRUE(std::filesystem::exists(folder.file("m\xC3\xB8" "bler \xE2\x82\xAC \xF0\x9F\x98\x80.obj")));
    }
    std::setlocale(LC_ALL, previous.c_str());
}

} // namespace
} // namespace platform::win
