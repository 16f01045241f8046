#include "fbx/core/base/FbxString.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "fbx/core/base/FbxMemory.h"

namespace didido {
namespace {

// The one byte every empty string points at; never written, never freed.
char gEmpty[1] = {0};

const char* OrEmpty(const char* text) { return text ? text : gEmpty; }

int CompareBytes(const char* a, const char* b)
{
    return std::strcmp(OrEmpty(a), OrEmpty(b));
}

int Sign(int value) { return (value > 0) - (value < 0); }

// "%f" of a double fits 50 bytes up to about 1e43; larger magnitudes take the
// shortest exponent form instead of being cut.
void FormatDouble(double value, char (&buffer)[50])
{
    const int written = std::snprintf(buffer, sizeof buffer, "%f", value);
    if (written < 0 || written >= int(sizeof buffer))
        std::snprintf(buffer, sizeof buffer, "%g", value);
}

char* NewBuffer(const char* bytes, size_t count)
{
    if (count == 0)
        return gEmpty;
    char* buffer = static_cast<char*>(FbxMalloc(count + 1));
    std::memcpy(buffer, bytes, count);
    buffer[count] = 0;
    return buffer;
}

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

[[noreturn]] void OutOfMemory()
{
    std::fputs("scene library: out of memory growing a string\n", stderr);
    std::abort();
}

} // namespace

FbxString::FbxString() : mData(gEmpty) {}
FbxString::FbxString(const FbxString& other) : mData(NewBuffer(other.mData, other.GetLen())) {}
FbxString::FbxString(FbxString&& other) noexcept : mData(other.mData) { other.mData = gEmpty; }
FbxString::FbxString(const char* text) : mData(text ? NewBuffer(text, std::strlen(text)) : gEmpty) {}
FbxString::FbxString(const char* bytes, size_t count) : mData(bytes ? NewBuffer(bytes, count) : gEmpty) {}

FbxString::~FbxString()
{
    if (mData != gEmpty)
        FbxFree(mData);
}

FbxString FbxString::CopyConstruct(const FbxString& other) { return FbxString(other); }
FbxString FbxString::FromCString(const char* text) { return FbxString(text); }
FbxString FbxString::FromBuffer(const char* bytes, size_t count) { return FbxString(bytes, count); }

FbxString FbxString::FromRepeatedChar(char character, size_t count)
{
    FbxString result;
    if (count == 0)
        return result;
    result.mData = static_cast<char*>(FbxMalloc(count + 1));
    std::memset(result.mData, character, count);
    result.mData[count] = 0;
    return result;
}

FbxString FbxString::FromInt(int value)
{
    char buffer[20];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return FbxString(buffer);
}

FbxString FbxString::FromFloat(float value) { return FromDouble(value); }

FbxString FbxString::FromDouble(double value)
{
    char buffer[50];
    FormatDouble(value, buffer);
    return FbxString(buffer);
}

FbxString& FbxString::operator=(FbxString&& other) noexcept
{
    if (this != &other) {
        Clear();
        mData = other.mData;
        other.mData = gEmpty;
    }
    return *this;
}

FbxString& FbxString::Assign(const FbxString& other)
{
    if (this != &other)
        AssignN(other.mData, other.GetLen());
    return *this;
}

FbxString& FbxString::AssignCString(const char* text)
{
    return text ? AssignN(text, std::strlen(text)) : (Clear(), *this);
}

FbxString& FbxString::AssignN(const char* text, size_t count)
{
    if (!text) {
        Clear();
        return *this;
    }
    const size_t length = strnlen(text, count);
    if (length == 0) {
        Clear();
        return *this;
    }
    const size_t current = GetLen();
    if (text >= mData && text <= mData + current) {
        // A part of this very string: copy before the buffer changes.
        FbxString copy(text, length);
        Swap(copy);
        return *this;
    }
    if (length != current) {
        char* buffer = static_cast<char*>(FbxRealloc(mData == gEmpty ? nullptr : mData, length + 1));
        if (!buffer)
            OutOfMemory();
        mData = buffer;
    }
    std::memmove(mData, text, length);
    mData[length] = 0;
    return *this;
}

FbxString& FbxString::AssignChar(char character) { return AssignN(&character, 1); }
FbxString& FbxString::AssignInt(int value) { return Assign(FromInt(value)); }
FbxString& FbxString::AssignFloat(float value) { return Assign(FromFloat(value)); }
FbxString& FbxString::AssignDouble(double value) { return Assign(FromDouble(value)); }

void FbxString::Clear()
{
    if (mData != gEmpty)
        FbxFree(mData);
    mData = gEmpty;
}

void FbxString::Swap(FbxString& other) noexcept
{
    char* data = mData;
    mData = other.mData;
    other.mData = data;
}

char* FbxString::ReleaseBuffer()
{
    char* buffer = mData == gEmpty ? nullptr : mData;
    mData = gEmpty;
    return buffer;
}

FbxString& FbxString::AppendN(const char* text, size_t count)
{
    if (!text || count == 0)
        return *this;
    const size_t added = strnlen(text, count);
    if (added == 0)
        return *this;
    const size_t length = GetLen();
    // The text may live inside this string's own buffer.
    char* copy = NewBuffer(text, added);
    char* buffer = static_cast<char*>(FbxRealloc(mData == gEmpty ? nullptr : mData, length + added + 1));
    if (!buffer)
        OutOfMemory();
    std::memcpy(buffer + length, copy, added);
    buffer[length + added] = 0;
    FbxFree(copy);
    mData = buffer;
    return *this;
}

FbxString& FbxString::Append(const FbxString& other) { return AppendN(other.mData, other.GetLen()); }
FbxString& FbxString::AppendCString(const char* text) { return text ? AppendN(text, std::strlen(text)) : *this; }

FbxString& FbxString::AppendChar(char character)
{
    // The zero byte would end the text where it stands.
    return character ? AppendN(&character, 1) : *this;
}

FbxString& FbxString::AppendInt(int value) { return Append(FromInt(value)); }
FbxString& FbxString::AppendFloat(float value) { return Append(FromFloat(value)); }
FbxString& FbxString::AppendDouble(double value) { return Append(FromDouble(value)); }

FbxString FbxString::Concat(const FbxString& other) const { return FbxString(*this).Append(other); }
FbxString FbxString::ConcatChar(char character) const { return FbxString(*this).AppendChar(character); }
FbxString FbxString::CharConcat(char character) const { return FbxString(&character, character ? 1 : 0).Append(*this); }
FbxString FbxString::ConcatCString(const char* text) const { return FbxString(*this).AppendCString(text); }
FbxString FbxString::ConcatToCString(const char* text) const { return FbxString(text).Append(*this); }
FbxString FbxString::ConcatInt(int value) const { return Concat(FromInt(value)); }
FbxString FbxString::IntConcat(int value) const { return FromInt(value).Append(*this); }
FbxString FbxString::ConcatFloat(float value) const { return Concat(FromFloat(value)); }
FbxString FbxString::FloatConcat(float value) const { return FromFloat(value).Append(*this); }
FbxString FbxString::ConcatDouble(double value) const { return Concat(FromDouble(value)); }

size_t FbxString::GetLen() const { return mData ? std::strlen(mData) : 0; }
bool FbxString::IsEmpty() const { return !mData || mData[0] == 0; }
char* FbxString::Buffer() { return mData; }
const char* FbxString::Buffer() const { return mData; }

const char* FbxString::At(int index) const
{
    return index < 0 || size_t(index) >= GetLen() ? gEmpty : mData + index;
}

char FbxString::GetCharAt(int index) const { return index < 0 || size_t(index) >= GetLen() ? 0 : mData[index]; }

bool FbxString::Equals(const FbxString& other) const { return CompareBytes(mData, other.mData) == 0; }
bool FbxString::Less(const FbxString& other) const { return CompareBytes(mData, other.mData) < 0; }
bool FbxString::LessOrEqual(const FbxString& other) const { return CompareBytes(mData, other.mData) <= 0; }
bool FbxString::Greater(const FbxString& other) const { return CompareBytes(mData, other.mData) > 0; }
bool FbxString::GreaterOrEqual(const FbxString& other) const { return CompareBytes(mData, other.mData) >= 0; }
bool FbxString::EqualsCString(const char* text) const { return CompareBytes(mData, text) == 0; }
bool FbxString::LessCString(const char* text) const { return CompareBytes(mData, text) < 0; }
bool FbxString::LessOrEqualCString(const char* text) const { return CompareBytes(mData, text) <= 0; }
bool FbxString::GreaterCString(const char* text) const { return CompareBytes(mData, text) > 0; }
bool FbxString::GreaterOrEqualCString(const char* text) const { return CompareBytes(mData, text) >= 0; }
int FbxString::Compare(const char* text) const { return Sign(CompareBytes(mData, text)); }
int FbxString::CompareNoCase(const char* text) const { return Sign(strcasecmp(OrEmpty(mData), OrEmpty(text))); }

bool EqualsCString(const char* text, const FbxString& string) { return CompareBytes(text, string.Buffer()) == 0; }
bool LessCString(const char* text, const FbxString& string) { return CompareBytes(text, string.Buffer()) < 0; }
bool LessOrEqualCString(const char* text, const FbxString& string) { return CompareBytes(text, string.Buffer()) <= 0; }
bool GreaterCString(const char* text, const FbxString& string) { return CompareBytes(text, string.Buffer()) > 0; }
bool GreaterOrEqualCString(const char* text, const FbxString& string) { return CompareBytes(text, string.Buffer()) >= 0; }

FbxString FbxString::Upper() const
{
    FbxString result(*this);
    for (char* c = result.mData; *c; ++c)
        *c = char(std::toupper(static_cast<unsigned char>(*c)));
    return result;
}

FbxString FbxString::Lower() const
{
    FbxString result(*this);
    for (char* c = result.mData; *c; ++c)
        *c = char(std::tolower(static_cast<unsigned char>(*c)));
    return result;
}

FbxString FbxString::Mid(int start, int count) const
{
    const int length = int(GetLen());
    if (start < 0 || start > length || count <= 0)
        return FbxString();
    if (count > length - start)
        count = length - start;
    return FbxString(mData + start, size_t(count));
}

FbxString FbxString::MidToEnd(int start) const { return Mid(start, int(GetLen())); }
FbxString FbxString::Left(int count) const { return Mid(0, count); }

FbxString FbxString::Right(int count) const
{
    const int length = int(GetLen());
    if (count <= 0)
        return FbxString();
    return count >= length ? *this : Mid(length - count, count);
}

FbxString FbxString::Pad(EPaddingType mode, int length, char fill) const
{
    FbxString cut = Left(length);
    const int missing = length - int(cut.GetLen());
    if (missing <= 0)
        return cut;
    int left = 0;
    if (mode == eLeft)
        left = missing;
    else if (mode == eBoth)
        left = missing / 2;
    return FromRepeatedChar(fill, size_t(left)).Append(cut).Append(FromRepeatedChar(fill, size_t(missing - left)));
}

FbxString FbxString::UnPad(EPaddingType mode, char character) const
{
    auto matches = [character](char c) { return character == 0 ? IsBlank(c) : c == character; };
    int begin = 0;
    int end = int(GetLen());
    if (mode == eLeft || mode == eBoth)
        while (begin < end && matches(mData[begin]))
            ++begin;
    if (mode == eRight || mode == eBoth)
        while (end > begin && matches(mData[end - 1]))
            --end;
    return Mid(begin, end - begin);
}

int FbxString::Find(const char* text, size_t start) const
{
    if (!text)
        return 0;
    const size_t length = GetLen();
    if (start > length)
        start = length;
    const char* found = std::strstr(mData + start, text);
    return found ? int(found - mData) : -1;
}

int FbxString::FindChar(char character, size_t start) const
{
    const size_t length = GetLen();
    for (size_t i = start; i < length; ++i)
        if (mData[i] == character)
            return int(i);
    return -1;
}

int FbxString::ReverseFind(char character) const
{
    for (int i = int(GetLen()) - 1; i >= 0; --i)
        if (mData[i] == character)
            return i;
    return -1;
}

int FbxString::FindOneOf(const char* set, size_t start) const
{
    if (!set)
        return -1;
    const size_t length = GetLen();
    for (size_t i = start; i < length; ++i)
        if (std::strchr(set, mData[i]))
            return int(i);
    return -1;
}

bool FbxString::FindAndReplace(const char* pattern, const char* replacement, size_t start)
{
    // An empty or missing pattern has no occurrence to replace.
    if (!pattern || !*pattern)
        return false;
    const int found = Find(pattern, start);
    if (found < 0)
        return false;
    FbxString result = Left(found);
    result.AppendCString(replacement);
    result.Append(MidToEnd(found + int(std::strlen(pattern))));
    Swap(result);
    return true;
}

bool FbxString::ReplaceAll(const char* pattern, const char* replacement)
{
    if (!pattern || !*pattern)
        return false;
    const size_t patternLength = std::strlen(pattern);
    const size_t replacementLength = replacement ? std::strlen(replacement) : 0;
    size_t position = 0;
    bool replaced = false;
    for (int found = Find(pattern, 0); found >= 0; found = Find(pattern, position)) {
        FbxString result = Left(found);
        result.AppendCString(replacement);
        result.Append(MidToEnd(found + int(patternLength)));
        Swap(result);
        position = size_t(found) + replacementLength;
        replaced = true;
        if (position > GetLen())
            break;
    }
    return replaced && position > 0;
}

bool FbxString::ReplaceAllChar(char from, char to)
{
    bool replaced = false;
    for (char* c = mData; *c; ++c)
        if (*c == from) {
            *c = to;
            replaced = true;
        }
    return replaced;
}

int FbxString::GetTokenCount(const char* delimiters) const
{
    const char* set = OrEmpty(delimiters);
    int count = 0;
    const char* c = mData;
    while (*c) {
        while (*c && std::strchr(set, *c))
            ++c;
        if (!*c)
            break;
        ++count;
        while (*c && !std::strchr(set, *c))
            ++c;
    }
    return count;
}

FbxString FbxString::GetToken(int index, const char* delimiters) const
{
    if (index < 0 || index >= GetTokenCount(delimiters))
        return FbxString();
    const char* set = OrEmpty(delimiters);
    const char* c = mData;
    for (int token = 0;; ++token) {
        while (*c && std::strchr(set, *c))
            ++c;
        const char* begin = c;
        while (*c && !std::strchr(set, *c))
            ++c;
        if (token == index)
            return FbxString(begin, size_t(c - begin));
    }
}

} // namespace didido
