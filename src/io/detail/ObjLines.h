#pragma once
// Logical lines of OBJ text: a line ends at a line feed or a NUL
// byte; a backslash drops itself and the rest of its physical line and joins
// the next physical line on (line continuation). Lines of any length.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace Morvik::IO::detail {

// Calls fn(std::string_view line) for every logical line of [begin, end).
// Joined lines are built in `scratch`; the view is valid during the call only.
template <class Fn>
void forEachObjLine(const char* begin, const char* end, std::string& scratch, Fn&& fn)
{
    auto lineEnd = [end](const char* p) {
        const void* feed = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        return feed ? static_cast<const char*>(feed) : end;
    };
    auto stopAt = [](const char* p, const char* limit) {
        while (p < limit && *p != '\0' && *p != '\\') ++p;
        return p;
    };
    if (begin == end) return;
    const auto size = static_cast<std::size_t>(end - begin);
    if (!std::memchr(begin, '\\', size) && !std::memchr(begin, '\0', size)) {
        // No continuation and no NUL anywhere: lines end at line feeds only.
        for (const char* p = begin; p < end;) {
            const char* feed = lineEnd(p);
            fn(std::string_view(p, static_cast<std::size_t>(feed - p)));
            p = feed < end ? feed + 1 : end;
        }
        return;
    }
    const char* p = begin;
    while (p < end) {
        const char* feed = lineEnd(p);
        const char* stop = stopAt(p, feed);
        if (stop == feed) {
            fn(std::string_view(p, static_cast<std::size_t>(feed - p)));
            p = feed < end ? feed + 1 : end;
            continue;
        }
        if (*stop == '\0') {
            fn(std::string_view(p, static_cast<std::size_t>(stop - p)));
            p = stop + 1;
            continue;
        }
        scratch.assign(p, stop);
        p = feed < end ? feed + 1 : end;
        while (p < end) {
            feed = lineEnd(p);
            stop = stopAt(p, feed);
            scratch.append(p, stop);
            if (stop == feed) {
                p = feed < end ? feed + 1 : end;
                break;
            }
            if (*stop == '\0') {
                p = stop + 1;
                break;
            }
            p = feed < end ? feed + 1 : end;
        }
        fn(std::string_view(scratch));
    }
}

// The first offset at or after `from` at which a logical line starts: just
// behind a line feed that no backslash in its physical line consumes.
inline std::size_t nextObjLineStart(const char* text, std::size_t size, std::size_t from)
{
    if (from == 0) return 0;
    std::size_t segmentStart = from;
    // The physical line that holds `from` starts after the previous line feed.
    while (segmentStart > 0 && text[segmentStart - 1] != '\n') --segmentStart;
    for (std::size_t i = segmentStart; i < size; ++i) {
        if (text[i] == '\n') {
            const bool continued = std::memchr(text + segmentStart, '\\', i - segmentStart) != nullptr;
            if (!continued && i + 1 >= from) return i + 1;
            segmentStart = i + 1;
        }
    }
    return size;
}

// Every white-space character lies at or below ' ': most bytes are turned away by one comparison.
inline bool isSpace(char c)
{
    return static_cast<unsigned char>(c) <= ' ' &&
           (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v' || c == '\n');
}

// The first white-space-delimited word of `line`; `rest` becomes what follows it.
inline std::string_view firstWord(std::string_view line, std::string_view& rest)
{
    std::size_t i = 0;
    while (i < line.size() && isSpace(line[i])) ++i;
    std::size_t j = i;
    while (j < line.size() && !isSpace(line[j])) ++j;
    rest = line.substr(j);
    return line.substr(i, j - i);
}

inline std::string_view trimmed(std::string_view text)
{
    std::size_t i = 0, j = text.size();
    while (i < j && isSpace(text[i])) ++i;
    while (j > i && isSpace(text[j - 1])) --j;
    return text.substr(i, j - i);
}

} // namespace Morvik::IO::detail
