#include "kernel/core/WideMessageFormatter.h"

#include "platform/win/TextCodec.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <type_traits>
#include <vector>

namespace Morvik::Core {
namespace {

// Widths and precisions beyond this are clamped: a format cannot make a
// single field allocate without bound.
constexpr int kMaxFieldWidth = 1 << 16;

enum class Size { Default, Char, Short, Long, LongLong, SizeT, IntMax, PtrDiff, LongDouble, Narrow, Wide };

struct Conversion {
    std::wstring flags;
    int width = -1;
    int precision = -1;
    Size size = Size::Default;
    wchar_t letter = 0;
};

class Expander {
public:
    Expander(const wchar_t* format, va_list arguments)
        : m_cursor(format)
    {
        va_copy(m_arguments, arguments);
    }
    ~Expander() { va_end(m_arguments); }

    std::wstring run()
    {
        while (*m_cursor) {
            if (*m_cursor != L'%') {
                m_out.push_back(*m_cursor++);
                continue;
            }
            const wchar_t* start = m_cursor++;
            Conversion conversion;
            if (!parse(conversion)) {
                m_out.append(start, m_cursor); // unknown: copied as it stands
                continue;
            }
            emit(conversion, start);
        }
        return std::move(m_out);
    }

private:
    int clampField(int value) { return std::min(value, kMaxFieldWidth); }

    bool parse(Conversion& conversion)
    {
        while (*m_cursor && std::wcschr(L"-+ #0", *m_cursor))
            conversion.flags.push_back(*m_cursor++);
        if (*m_cursor == L'*') {
            ++m_cursor;
            int width = va_arg(m_arguments, int);
            if (width < 0) {
                conversion.flags.push_back(L'-');
                width = width == INT32_MIN ? kMaxFieldWidth : -width;
            }
            conversion.width = clampField(width);
        } else {
            conversion.width = readNumber();
        }
        if (*m_cursor == L'.') {
            ++m_cursor;
            if (*m_cursor == L'*') {
                ++m_cursor;
                const int precision = va_arg(m_arguments, int);
                conversion.precision = precision < 0 ? -1 : clampField(precision);
            } else {
                conversion.precision = std::max(0, readNumber());
            }
        }
        conversion.size = readSize();
        conversion.letter = *m_cursor;
        if (!conversion.letter)
            return false;
        ++m_cursor;
        return std::wcschr(L"diuxXoOfFeEgGaAcCsSpn%", conversion.letter) != nullptr;
    }

    int readNumber()
    {
        if (!std::iswdigit(*m_cursor))
            return -1;
        long value = 0;
        while (std::iswdigit(*m_cursor)) {
            value = std::min<long>(value * 10 + (*m_cursor - L'0'), kMaxFieldWidth);
            ++m_cursor;
        }
        return static_cast<int>(value);
    }

    Size readSize()
    {
        auto startsWith = [this](const wchar_t* text) { return std::wcsncmp(m_cursor, text, std::wcslen(text)) == 0; };
        // "I64"/"I32" reach us lowered; "i" alone is a conversion letter.
        if ((startsWith(L"I64") || startsWith(L"i64")) && isIntegerLetter(m_cursor[3])) {
            m_cursor += 3;
            return Size::LongLong;
        }
        if ((startsWith(L"I32") || startsWith(L"i32")) && isIntegerLetter(m_cursor[3])) {
            m_cursor += 3;
            return Size::Default;
        }
        switch (*m_cursor) {
        case L'h':
            ++m_cursor;
            if (*m_cursor == L'h') {
                ++m_cursor;
                return Size::Char;
            }
            return Size::Short;
        case L'l':
            ++m_cursor;
            if (*m_cursor == L'l') {
                ++m_cursor;
                return Size::LongLong;
            }
            return Size::Long;
        case L'w':
            ++m_cursor;
            return Size::Wide;
        case L'L':
        case L'q':
            ++m_cursor;
            return Size::LongDouble;
        case L'z':
        case L'I':
            ++m_cursor;
            return Size::SizeT;
        case L'j':
            ++m_cursor;
            return Size::IntMax;
        case L't':
            ++m_cursor;
            return Size::PtrDiff;
        default:
            return Size::Default;
        }
    }

    static bool isIntegerLetter(wchar_t letter) { return letter && std::wcschr(L"diuxXo", letter) != nullptr; }

    void emit(const Conversion& conversion, const wchar_t* start)
    {
        switch (conversion.letter) {
        case L'%':
            m_out.push_back(L'%');
            return;
        case L'n':
            // Writing through an argument is never done for a log message.
            m_out.append(start, m_cursor);
            return;
        case L's':
        case L'S':
            emitString(conversion);
            return;
        case L'c':
        case L'C':
            emitCharacter(conversion);
            return;
        case L'p':
            emitNumber(conversion, L"", va_arg(m_arguments, void*));
            return;
        case L'f':
        case L'F':
        case L'e':
        case L'E':
        case L'g':
        case L'G':
        case L'a':
        case L'A':
            emitNumber(conversion, L"", va_arg(m_arguments, double));
            return;
        default:
            emitInteger(conversion);
            return;
        }
    }

    void emitInteger(const Conversion& c)
    {
        const bool isSigned = c.letter == L'd' || c.letter == L'i';
        switch (c.size) {
        case Size::LongLong:
            if (isSigned)
                emitNumber(c, L"ll", va_arg(m_arguments, long long));
            else
                emitNumber(c, L"ll", va_arg(m_arguments, unsigned long long));
            return;
        case Size::SizeT:
            if (isSigned)
                emitNumber(c, L"z", va_arg(m_arguments, std::make_signed_t<std::size_t>));
            else
                emitNumber(c, L"z", va_arg(m_arguments, std::size_t));
            return;
        case Size::IntMax:
            if (isSigned)
                emitNumber(c, L"j", va_arg(m_arguments, std::intmax_t));
            else
                emitNumber(c, L"j", va_arg(m_arguments, std::uintmax_t));
            return;
        case Size::PtrDiff:
            emitNumber(c, L"t", va_arg(m_arguments, std::ptrdiff_t));
            return;
        case Size::Short:
            emitNumber(c, L"h", va_arg(m_arguments, int));
            return;
        case Size::Char:
            emitNumber(c, L"hh", va_arg(m_arguments, int));
            return;
        default:
            // No size and "l" are both 32 bits in this dialect.
            if (isSigned)
                emitNumber(c, L"", va_arg(m_arguments, int));
            else
                emitNumber(c, L"", va_arg(m_arguments, unsigned int));
            return;
        }
    }

    template <typename Value>
    void emitNumber(const Conversion& c, const wchar_t* sizeLetters, Value value)
    {
        std::wstring spec = L"%" + c.flags;
        if (c.width >= 0)
            spec += std::to_wstring(c.width);
        if (c.precision >= 0)
            spec += L"." + std::to_wstring(c.precision);
        spec += sizeLetters;
        spec.push_back(c.letter == L'O' ? L'o' : c.letter);
        // Enough for the widest double plus any width or precision asked for.
        std::vector<wchar_t> buffer(static_cast<std::size_t>(std::max(c.width, 0) + std::max(c.precision, 0)) + 400);
        const int written = std::swprintf(buffer.data(), buffer.size(), spec.c_str(), value);
        if (written > 0)
            m_out.append(buffer.data(), static_cast<std::size_t>(written));
    }

    void emitString(const Conversion& c)
    {
        std::wstring text;
        if (c.size == Size::Short) {
            const char* narrow = va_arg(m_arguments, const char*);
            text = narrow ? platform::win::utf8ToWideLenient(narrow) : L"(null)";
        } else {
            const wchar_t* wide = va_arg(m_arguments, const wchar_t*);
            text = wide ? wide : L"(null)";
        }
        if (c.precision >= 0 && text.size() > static_cast<std::size_t>(c.precision))
            text.resize(static_cast<std::size_t>(c.precision));
        pad(c, text);
    }

    void emitCharacter(const Conversion& c)
    {
        const int value = va_arg(m_arguments, int);
        const wchar_t character = c.size == Size::Short ? static_cast<wchar_t>(static_cast<unsigned char>(value))
                                                        : static_cast<wchar_t>(value);
        pad(c, std::wstring(1, character));
    }

    void pad(const Conversion& c, const std::wstring& text)
    {
        const std::size_t width = c.width > 0 ? static_cast<std::size_t>(c.width) : 0;
        const std::size_t fill = width > text.size() ? width - text.size() : 0;
        const bool leftAligned = c.flags.find(L'-') != std::wstring::npos;
        if (!leftAligned)
            m_out.append(fill, L' ');
        m_out += text;
        if (leftAligned)
            m_out.append(fill, L' ');
    }

    const wchar_t* m_cursor;
    va_list m_arguments;
    std::wstring m_out;
};

} // namespace

std::wstring WideMessageFormatter::Expand(const wchar_t* format, va_list arguments)
{
    if (!format)
        return {};
    return Expander(format, arguments).run();
}

std::wstring WideMessageFormatter::Expand(const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::wstring text = Expand(format, arguments);
    va_end(arguments);
    return text;
}

std::wstring WideMessageFormatter::Lowered(const wchar_t* format)
{
    std::wstring lowered = format ? format : L"";
    for (wchar_t& character : lowered)
        character = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(character)));
    return lowered;
}

} // namespace Morvik::Core
