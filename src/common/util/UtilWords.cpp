#include "common/util/Util.h"

#include <cstring>
#include <locale>

namespace Morvik::Objects {
namespace {

// White space of the C locale, independent of the process locale.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

char* skipBlanks(char* p)
{
    while (*p != '\0' && isBlank(*p)) ++p;
    return p;
}

// Copies `length` bytes into the destination, cut to what fits with its NUL.
void copyBounded(const char* word, std::size_t length, char* destination, std::size_t destinationSize)
{
    if (destination == nullptr || destinationSize == 0) return;
    if (length > destinationSize - 1) length = destinationSize - 1;
    std::memcpy(destination, word, length);
    destination[length] = '\0';
}

std::wstring lowered(const std::wstring& text)
{
    const std::locale locale;
    const auto& ctype = std::use_facet<std::ctype<wchar_t>>(locale);
    std::wstring copy = text;
    ctype.tolower(copy.data(), copy.data() + copy.size());
    return copy;
}

} // namespace

std::string Util::ReadWord(std::string& text, const std::string& delimiters)
{
    const auto start = text.find_first_not_of(delimiters);
    if (start == std::string::npos) {
        text.clear();
        return {};
    }
    const auto end = delimiters.empty() ? std::string::npos : text.find_first_of(delimiters, start);
    std::string word = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    text.erase(0, end == std::string::npos ? std::string::npos : end + 1);
    return word;
}

char* Util::ReadWord(char* source, char* destination, std::size_t destinationSize)
{
    if (source == nullptr) {
        copyBounded("", 0, destination, destinationSize);
        return source;
    }
    char* word = skipBlanks(source);
    char* end = word;
    while (*end != '\0' && !isBlank(*end)) ++end;
    copyBounded(word, static_cast<std::size_t>(end - word), destination, destinationSize);
    return end;
}

char* Util::ReadWord(char* source, char* destination, std::size_t destinationSize, const char* delimiter)
{
    if (source == nullptr) {
        copyBounded("", 0, destination, destinationSize);
        return source;
    }
    if (delimiter == nullptr) delimiter = "";
    char* word = skipBlanks(source);
    char* found = std::strstr(word, delimiter);
    if (found == nullptr) {
        const std::size_t length = std::strlen(word);
        copyBounded(word, length, destination, destinationSize);
        return word + length;
    }
    copyBounded(word, static_cast<std::size_t>(found - word), destination, destinationSize);
    return found + std::strlen(delimiter);
}

void Util::TrimStringRight(std::string& text, const std::string& characters)
{
    const auto last = text.find_last_not_of(characters);
    text.erase(last == std::string::npos ? 0 : last + 1);
}

void Util::TrimStringLeft(std::string& text, const std::string& characters)
{
    text.erase(0, text.find_first_not_of(characters));
}

void Util::TrimString(std::string& text, const std::string& characters)
{
    TrimStringRight(text, characters);
    TrimStringLeft(text, characters);
}

int Util::CountStringInString(const char* text, const char* pattern)
{
    if (text == nullptr || pattern == nullptr || pattern[0] == '\0') return 0;
    const std::size_t step = std::strlen(pattern);
    int count = 0;
    for (const char* p = std::strstr(text, pattern); p != nullptr; p = std::strstr(p + step, pattern)) ++count;
    return count;
}

bool Util::IsNullorEmptyString(const wchar_t* text) { return text == nullptr || text[0] == L'\0'; }

bool Util::CaseInsensitiveCompare(const std::wstring& first, const std::wstring& second)
{
    return first.size() == second.size() && lowered(first) == lowered(second);
}

} // namespace Morvik::Objects
