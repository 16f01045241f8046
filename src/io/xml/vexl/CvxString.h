#pragma once
#include <cstdio>
#include <ostream>
#include <string>

// Wide-character string of the scene code: narrow/wide conversion (bytes are
// characters 0..255), searching, substrings, case conversion, trimming,
// formatting, number parsing and a length-prefixed UTF-16 file form.
// Conversions never touch the process locale, so the class is safe to use on
// several threads (each object by one thread at a time).
class CvxString {
public:
    CvxString() = default;
    CvxString(const CvxString& other) = default;
    CvxString(const std::wstring& text) : m_text(text) {}
    CvxString(const std::string& narrow);
    CvxString(const char* narrow);
    CvxString(const wchar_t* wide);
    CvxString(int count, char c);
    CvxString(int count, wchar_t c);
    CvxString(const CvxString& first, const CvxString& second);
    CvxString(const CvxString& text, wchar_t c);
    virtual ~CvxString() = default;

    CvxString& operator=(const CvxString& other);
    CvxString& operator=(const std::wstring& text);
    CvxString& operator=(const std::string& narrow);
    CvxString& operator=(const char* narrow);
    CvxString& operator=(const wchar_t* wide);
    CvxString& operator+=(const CvxString& other);
    CvxString& operator+=(wchar_t c);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    wchar_t& operator[](int index) { return m_text[static_cast<size_t>(index)]; }
    wchar_t operator[](int index) const { return m_text[static_cast<size_t>(index)]; }
    const wchar_t* GetWide() const { return m_text.c_str(); }
    // One byte per character; empty when a character is above 255. Valid until
    // the next GetNarrow, assignment, Format or destruction.
    const char* GetNarrow() const;
    const std::wstring& GetString() const { return m_text; }

    bool EqualsNoCase(const CvxString& other) const;

    int Find(const CvxString& needle, int start = 0) const;
    int FindFirstOf(const CvxString& set, int start = 0) const;
    int FindFirstNotOf(const CvxString& set, int start = 0) const;
    int FindLastOf(const CvxString& set, int start = -1) const;
    int ReverseFind(const CvxString& needle, int offsetFromEnd = 0) const;

    CvxString Mid(int start, int count) const;
    CvxString Left(int count) const { return Mid(0, count); }
    CvxString Right(int count) const;
    void Clear();
    // Throws std::out_of_range "invalid string position" beyond the length.
    void Truncate(int length);
    void Erase(int position, int count);
    void MakeLower();
    void MakeUpper();
    void TrimLeft(const CvxString& set);
    void TrimRight(const CvxString& set);
    void Replace(char from, char to);
    CvxString XorWith(const CvxString& key) const;

    // printf-style formatting with wide format rules; any result length.
    void Format(const wchar_t* format, ...);
    static CvxString FromInt(int value);
    static CvxString FromDouble(double value);
    double ToDouble() const;
    long ToLong() const;

    bool WriteTo(std::FILE* file) const;
    bool ReadFrom(std::FILE* file);

private:
    std::wstring m_text;
    mutable std::string m_narrow;
};

CvxString operator+(const CvxString& a, const CvxString& b);
bool operator==(const CvxString& a, const CvxString& b);
bool operator!=(const CvxString& a, const CvxString& b);
bool operator<(const CvxString& a, const CvxString& b);
bool operator<=(const CvxString& a, const CvxString& b);
bool operator>(const CvxString& a, const CvxString& b);
bool operator>=(const CvxString& a, const CvxString& b);
std::ostream& operator<<(std::ostream& stream, const CvxString& text);
std::wostream& operator<<(std::wostream& stream, const CvxString& text);
