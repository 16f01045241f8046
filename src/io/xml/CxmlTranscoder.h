#pragma once
#include <cstddef>
#include <list>
#include <string>

// How many more values the index ranges ("a-b") of the document being read
// may expand to. A range is a compression: a few bytes name millions of
// values, so a document gets a budget in proportion to its size.
struct IndexRangeBudget {
    std::size_t valuesLeft = 0;
    bool exceeded = false;
};

// Text-to-value conversions with which parsers read attribute values and
// element texts. They never fail: text without a number gives 0 (or no list
// entry). They use no locale, so parses on several threads stay correct.
class CxmlTranscoder {
public:
    virtual ~CxmlTranscoder() = default;

    // Leading white space, optional sign, decimal digits; the result wraps to
    // 32 bits like the C library's long conversion cast to int.
    static int ToInt(const std::wstring& text);
    // A decimal real with optional exponent; no number gives 0.
    static double ToReal(const std::wstring& text);
    static bool ToBool(const std::wstring& text);
    // Every maximal run of decimal digits is one value.
    static void ToIntList(const std::wstring& text, std::list<int>& values);
    // Digit runs are values; "a-b" expands to a..b (also from 0). At most
    // 2^24 values come from the ranges of one text.
    static void ToIndexList(const std::wstring& text, std::list<unsigned int>& values);
    // The same, with the range values taken from the document's budget; a
    // range that would overdraw it adds nothing and marks the budget exceeded.
    static void ToIndexList(const std::wstring& text, std::list<unsigned int>& values, IndexRangeBudget& budget);
    // Numbers in decimal or exponent form; every other character separates.
    static void ToRealList(const std::wstring& text, std::list<double>& values);

    // Reads one real starting at position; returns the characters consumed (0: none).
    static size_t ParseRealAt(const std::wstring& text, size_t position, double& value);
};
