#pragma once
// What the mesh file formats share below the reader and writer: the whole
// input file as bytes read through the bounded byte cursor, a line reader
// over it, the number format of text output, and an output file that
// replaces its target only when everything was written.

#include "platform/bytes/ByteCursor.h"
#include "platform/win/ReplacementFile.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gsk {

// The bytes of one input file.
class MeshFileBytes
{
public:
    // False when the file cannot be opened or read.
    bool Load(const std::wstring& sPath);
    const std::vector<std::uint8_t>& Bytes() const { return m_vBytes; }
    std::size_t Size() const { return m_vBytes.size(); }
    platform::bytes::ByteCursor Cursor() const { return {m_vBytes.data(), m_vBytes.size()}; }

private:
    std::vector<std::uint8_t> m_vBytes;
};

// Lines of a text held by a cursor, split at '\n' and counted from 1. A line
// longer than the limit ends the reading (as a fixed line buffer would), and
// Overlong() tells so.
class TextLineReader
{
public:
    TextLineReader(platform::bytes::ByteCursor cursor, std::size_t nMaxLine);
    // The next line without its '\n'; false at the end.
    bool Next(std::string_view& line);
    std::size_t LineNumber() const { return m_nLine; }
    std::size_t Position() const { return m_cursor.position(); }
    bool Overlong() const { return m_bOverlong; }

private:
    platform::bytes::ByteCursor m_cursor;
    std::size_t m_nMaxLine;
    std::size_t m_nLine = 0;
    bool m_bOverlong = false;
};

// Splits a text at runs of the given separators; with bLeadingEmpty a text
// that starts with a separator gets an empty first word.
void SplitWords(std::string_view text, const char* pSeparators, bool bLeadingEmpty,
                std::vector<std::string_view>& vWords);

// A text or binary output file written beside its target and moved over it
// by Commit only when every byte reached the disk.
class MeshFileOutput
{
public:
    MeshFileOutput() = default;
    ~MeshFileOutput();
    MeshFileOutput(const MeshFileOutput&) = delete;
    MeshFileOutput& operator=(const MeshFileOutput&) = delete;

    // False when the file cannot be created beside the target.
    bool Open(const std::wstring& sPath);
    std::ostream& Stream() { return m_stream; }
    // False (and the target untouched) when a write failed.
    bool Commit();
    void Discard();

private:
    platform::win::ReplacementFile m_file;
    std::ofstream m_stream;
};

// The error text of a write that failed after the file was opened.
inline constexpr const char* kWriteFailedText = "Cannot write file";

} // namespace gsk
