#pragma once

#include <cstddef>

namespace didido {

// 8-bit text value of the scene library: one pointer to an exactly sized,
// terminated buffer; every empty string shares one sentinel byte. Bytes are
// compared as unsigned values; encodings are the caller's business.
class FbxString {
public:
    enum EPaddingType { eRight = 0, eLeft = 1, eBoth = 2 };

    FbxString();
    FbxString(const FbxString& other);
    FbxString(FbxString&& other) noexcept;
    FbxString(const char* text);
    FbxString(const char* bytes, size_t count);
    ~FbxString();

    static FbxString CopyConstruct(const FbxString& other);
    static FbxString FromCString(const char* text);
    static FbxString FromBuffer(const char* bytes, size_t count);
    static FbxString FromRepeatedChar(char character, size_t count);
    static FbxString FromInt(int value);
    static FbxString FromFloat(float value);
    static FbxString FromDouble(double value);

    FbxString& Assign(const FbxString& other);
    FbxString& AssignCString(const char* text);
    FbxString& AssignN(const char* text, size_t count);
    FbxString& AssignChar(char character);
    FbxString& AssignInt(int value);
    FbxString& AssignFloat(float value);
    FbxString& AssignDouble(double value);
    FbxString& operator=(const FbxString& other) { return Assign(other); }
    FbxString& operator=(FbxString&& other) noexcept;
    FbxString& operator=(const char* text) { return AssignCString(text); }
    void Clear();
    void Swap(FbxString& other) noexcept;
    // Hands the buffer to the caller (null when empty; free with FbxFree).
    char* ReleaseBuffer();

    FbxString& Append(const FbxString& other);
    FbxString& AppendCString(const char* text);
    FbxString& AppendChar(char character);
    FbxString& AppendN(const char* text, size_t count);
    FbxString& AppendInt(int value);
    FbxString& AppendFloat(float value);
    FbxString& AppendDouble(double value);
    FbxString& operator+=(const FbxString& other) { return Append(other); }
    FbxString& operator+=(const char* text) { return AppendCString(text); }
    FbxString& operator+=(char character) { return AppendChar(character); }

    FbxString Concat(const FbxString& other) const;
    FbxString ConcatChar(char character) const;
    FbxString CharConcat(char character) const;
    FbxString ConcatCString(const char* text) const;
    FbxString ConcatToCString(const char* text) const;
    FbxString ConcatInt(int value) const;
    FbxString IntConcat(int value) const;
    FbxString ConcatFloat(float value) const;
    FbxString FloatConcat(float value) const;
    FbxString ConcatDouble(double value) const;

    size_t GetLen() const;
    size_t Size() const { return GetLen(); }
    bool IsEmpty() const;
    char* Buffer();
    const char* Buffer() const;
    const char* ConstBuffer() const { return Buffer(); }
    const char* CStr() const { return Buffer(); }
    const char* At(int index) const;
    char GetCharAt(int index) const;

    bool Equals(const FbxString& other) const;
    bool NotEquals(const FbxString& other) const { return !Equals(other); }
    bool Less(const FbxString& other) const;
    bool LessOrEqual(const FbxString& other) const;
    bool Greater(const FbxString& other) const;
    bool GreaterOrEqual(const FbxString& other) const;
    bool EqualsCString(const char* text) const;
    bool NotEqualsCString(const char* text) const { return !EqualsCString(text); }
    bool LessCString(const char* text) const;
    bool LessOrEqualCString(const char* text) const;
    bool GreaterCString(const char* text) const;
    bool GreaterOrEqualCString(const char* text) const;
    // -1, 0 or 1 by unsigned byte comparison; null counts as empty.
    int Compare(const char* text) const;
    int CompareNoCase(const char* text) const;

    FbxString Upper() const;
    FbxString Lower() const;
    FbxString Mid(int start, int count) const;
    FbxString MidToEnd(int start) const;
    FbxString Left(int count) const;
    FbxString Right(int count) const;
    FbxString Pad(EPaddingType mode, int length, char fill = ' ') const;
    FbxString UnPad(EPaddingType mode, char character = '\0') const;

    int Find(const char* text, size_t start = 0) const;
    int FindChar(char character, size_t start = 0) const;
    int ReverseFind(char character) const;
    int FindOneOf(const char* set, size_t start = 0) const;
    bool FindAndReplace(const char* pattern, const char* replacement, size_t start = 0);
    bool ReplaceAll(const char* pattern, const char* replacement);
    bool ReplaceAllChar(char from, char to);
    int GetTokenCount(const char* delimiters) const;
    FbxString GetToken(int index, const char* delimiters) const;

private:
    char* mData;
};

inline bool operator==(const FbxString& a, const FbxString& b) { return a.Equals(b); }
inline bool operator==(const FbxString& a, const char* b) { return a.EqualsCString(b); }
inline bool operator<(const FbxString& a, const FbxString& b) { return a.Less(b); }
inline FbxString operator+(const FbxString& a, const FbxString& b) { return a.Concat(b); }
inline FbxString operator+(const FbxString& a, const char* b) { return a.ConcatCString(b); }

// The relations with the C string as left operand.
bool EqualsCString(const char* text, const FbxString& string);
bool LessCString(const char* text, const FbxString& string);
bool LessOrEqualCString(const char* text, const FbxString& string);
bool GreaterCString(const char* text, const FbxString& string);
bool GreaterOrEqualCString(const char* text, const FbxString& string);

} // namespace didido
