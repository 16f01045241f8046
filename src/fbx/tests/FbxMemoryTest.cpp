#include "fbx/core/base/FbxMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace didido {
namespace {

int gHookCalls = 0;
void* CountingMalloc(size_t size)
{
    ++gHookCalls;
    return std::malloc(size);
}
void CountingFree(void* memory)
{
    ++gHookCalls;
    std::free(memory);
}

TEST(FbxMemory, HooksRouteAllocationsAndNullRestoresTheRuntime)
{
    EXPECT_EQ(FbxGetMallocHandler(), nullptr);
    EXPECT_NE(FbxGetDefaultMallocHandler(), nullptr);
    FbxSetMallocHandler(&CountingMalloc);
    FbxSetFreeHandler(&CountingFree);
    gHookCalls = 0;
    char* copy = FbxStrDup("abc");
    FbxFree(copy);
    EXPECT_EQ(gHookCalls, 2);
    FbxSetMallocHandler(nullptr);
    FbxSetFreeHandler(nullptr);
    gHookCalls = 0;
    FbxFree(FbxMalloc(4));
    EXPECT_EQ(gHookCalls, 0);
}

TEST(FbxMemory, StrDupCopiesAndKeepsNull)
{
    EXPECT_EQ(FbxStrDup(nullptr), nullptr);
    char* empty = FbxStrDup("");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty[0], 0);
    FbxFree(empty);
    const char16_t wide[] = u"h\u00e9";
    char16_t* copy = FbxStrDupWide(wide);
    EXPECT_EQ(std::memcmp(copy, wide, sizeof wide), 0);
    FbxFree(copy);
}

TEST(FbxMemory, Utf8ToWideReportsSourceBytesPlusOne)
{
    char16_t* wide = nullptr;
    size_t size = 0;
    FbxUTF8ToWidechar("\xC3\xA9", wide, &size);  // one accented letter in two bytes
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(wide[0], u'\u00e9');
    EXPECT_EQ(wide[1], 0);
    FbxFree(wide);
}

TEST(FbxMemory, RoundTripsThroughEveryConversion)
{
    const char* text = "Gr\xC3\xBC\xC3\x9F" "e \xE6\x97\xA5";  // mixed two- and three-byte letters
    char16_t* wide = nullptr;
    FbxUTF8ToWidechar(text, wide);
    char* utf8 = nullptr;
    FbxWideCharToUTF8(wide, utf8);
    EXPECT_STREQ(utf8, text);
    char* ansi = nullptr;
    size_t ansiSize = 0;
    FbxAnsiToUTF8(text, ansi, &ansiSize);
    EXPECT_STREQ(ansi, text);
    EXPECT_EQ(ansiSize, std::strlen(text) + 1);
    FbxFree(wide);
    FbxFree(utf8);
    FbxFree(ansi);
}

TEST(FbxMemory, NullSourceAllocatesNothingAndLeavesTheSize)
{
    char16_t* wide = reinterpret_cast<char16_t*>(1);
    size_t size = 77;
    FbxUTF8ToWidechar(nullptr, wide, &size);
    EXPECT_EQ(wide, nullptr);
    EXPECT_EQ(size, 77u);
    char* narrow = reinterpret_cast<char*>(1);
    FbxWideCharToAnsi(nullptr, narrow, &size);
    EXPECT_EQ(narrow, nullptr);
    EXPECT_EQ(size, 77u);
}

TEST(FbxMemory, NarrowingToAShortBufferCutsAtACharacterBoundary)
{
    // Wide to "ANSI" reserves two bytes a character: three three-byte
    // letters cannot fit and must not be cut inside a letter.
    const char16_t wide[] = u"\u65e5\u672c\u8a9e";
    char* narrow = nullptr;
    size_t size = 0;
    FbxWideCharToAnsi(wide, narrow, &size);
    EXPECT_EQ(size, 8u);
    EXPECT_STREQ(narrow, "\xE6\x97\xA5\xE6\x9C\xAC");
    FbxFree(narrow);
}

} // namespace
} // namespace didido
