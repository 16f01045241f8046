#pragma once

// Stateless text helpers of the common library: conversion between wide,
// UTF-8 and UTF-16 text; abbreviated counts; the running program's version
// texts and name; word reading, trimming and text tests.

#include "foundation/EVxmStatus.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Morvik::Objects {

class Util {
public:
    // Five texts of the running program's version record; a missing one is empty.
    struct VersionInfo {
        std::wstring CompanyName;
        std::wstring FileDescription;
        std::wstring FileVersion;
        std::wstring ProductName;
        std::wstring ProductVersion;
    };

    // --- Text conversion. Wide text holds one code point per wchar_t.
    // Malformed input raises std::range_error("bad conversion"): bytes that
    // are not well-formed UTF-8 (over-long forms and encoded surrogates
    // included), unpaired surrogates in UTF-16, wide values above U+10FFFF or
    // in the surrogate range.

    // UTF-8 form of the whole wide string (embedded NULs included).
    static std::string ConvertToChar(const std::wstring& text);
    // Wide form of the UTF-8 text up to its first NUL byte.
    static std::wstring ConvertToWchar(const std::string& text);
    // UTF-16 form (surrogate pairs above U+FFFF) of the wide text up to its
    // first NUL; the whole text must be convertible.
    static std::u16string ConvertToChar16(const std::wstring& text);
    // Wide form of the UTF-16 text up to its first NUL; the whole text must
    // be well formed.
    static std::wstring ConvertToWchar(const std::u16string& text);

    // --- Counts with unit letters K, M, G, T, P, E (powers of 1000, or of
    // 1024 when base1024 is set).

    // "999", "1.0K", "1000.0K", "9.2E": one decimal, '.' as decimal point.
    // Counts below the base (all negative ones) are written in full.
    static std::wstring FormatCount(std::int64_t count, bool base1024);
    // The same text into a caller's buffer of `capacity` wide characters,
    // terminator included. False (and an empty string when capacity >= 1)
    // when the buffer is null, empty or too small.
    static bool FormatCount(wchar_t* buffer, std::uint64_t capacity, std::int64_t count, bool base1024);
    // Reads a number with an optional trailing upper-case unit letter
    // ("1.5K", "-3K", "1e3"); the scaled value is truncated toward zero.
    // Values beyond the signed 64-bit range are clamped to its ends. False,
    // with `result` untouched, for anything else (blanks, lower-case units,
    // ',' as decimal point, not-a-number, the empty text).
    static bool GetCountFromFormatString(std::int64_t& result, std::wstring text, bool base1024);

    // --- The running program.

    // Fills `info` from the program's version record; VXM_STATUS_FAILURE,
    // with `info` untouched, when the program has none.
    static Morvik::Core::EVxmStatus QueryVersionInfo(VersionInfo& info);
    // The executable's file name without folder and last extension; empty
    // when the executable's path cannot be read.
    static std::wstring GetCurrentProcessName();

    // --- Words and text tests.

    // Skips leading delimiters, returns the text up to the next delimiter
    // (any character of `delimiters`) and removes the word and that one
    // delimiter from `text`.
    static std::string ReadWord(std::string& text, const std::string& delimiters);
    // Skips white space, copies the next white-space-delimited word into
    // `destination` (at most destinationSize - 1 bytes and a NUL; a longer
    // word is cut) and returns the position in `source` just after the whole
    // word. With destinationSize 0 nothing is written.
    static char* ReadWord(char* source, char* destination, std::size_t destinationSize);
    // Skips white space, copies the text up to the next occurrence of the
    // whole `delimiter` string (bounded as above) and returns the position
    // just after the delimiter, or at the source's end when there is none.
    static char* ReadWord(char* source, char* destination, std::size_t destinationSize, const char* delimiter);
    // The same for a destination array, whose size bounds the copy.
    template <std::size_t N>
    static char* ReadWord(char* source, char (&destination)[N])
    {
        return ReadWord(source, destination, N);
    }
    template <std::size_t N>
    static char* ReadWord(char* source, char (&destination)[N], const char* delimiter)
    {
        return ReadWord(source, destination, N, delimiter);
    }

    // Remove every character of `characters` from the end, the front, or both.
    static void TrimString(std::string& text, const std::string& characters);
    static void TrimStringLeft(std::string& text, const std::string& characters);
    static void TrimStringRight(std::string& text, const std::string& characters);

    // Non-overlapping occurrences of `pattern` in `text`; 0 when either is
    // null or the pattern is empty.
    static int CountStringInString(const char* text, const char* pattern);
    static bool IsNullorEmptyString(const wchar_t* text);
    // Equality ignoring letter case (the global locale's lower-case mapping).
    static bool CaseInsensitiveCompare(const std::wstring& first, const std::wstring& second);
};

} // namespace Morvik::Objects
