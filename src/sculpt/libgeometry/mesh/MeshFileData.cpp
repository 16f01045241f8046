#include "sculpt/libgeometry/mesh/MeshFileData.h"

#include "platform/win/TextCodec.h"

#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <unistd.h>

namespace gsk {

bool MeshFileBytes::Load(const std::wstring& sPath)
{
    m_vBytes.clear();
    const std::string path = platform::win::toOsText(sPath);
    // Only regular files: a folder opens as a stream here but has no bytes.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return false;
    m_vBytes.resize(static_cast<std::size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(m_vBytes.data()), std::streamsize(size)))
        return false;
    return true;
}

TextLineReader::TextLineReader(platform::bytes::ByteCursor cursor, std::size_t nMaxLine)
    : m_cursor(cursor), m_nMaxLine(nMaxLine)
{
}

bool TextLineReader::Next(std::string_view& line)
{
    if (m_bOverlong || m_cursor.atEnd() || !m_cursor.ok())
        return false;
    const std::uint8_t* start = m_cursor.here();
    const void* end = std::memchr(start, '\n', m_cursor.remaining());
    const std::size_t length =
        end ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - start) : m_cursor.remaining();
    if (length > m_nMaxLine) {
        m_bOverlong = true;
        return false;
    }
    const std::uint8_t* text = m_cursor.take(length);
    if (end)
        m_cursor.skip(1);
    line = std::string_view(reinterpret_cast<const char*>(text), length);
    ++m_nLine;
    return true;
}

void SplitWords(std::string_view text, const char* pSeparators, bool bLeadingEmpty,
                std::vector<std::string_view>& vWords)
{
    vWords.clear();
    const auto isSeparator = [pSeparators](char c) { return c != 0 && std::strchr(pSeparators, c) != nullptr; };
    std::size_t i = 0;
    if (bLeadingEmpty && !text.empty() && isSeparator(text[0]))
        vWords.emplace_back();
    while (i < text.size()) {
        while (i < text.size() && isSeparator(text[i]))
            ++i;
        if (i == text.size())
            break;
        const std::size_t start = i;
        while (i < text.size() && !isSeparator(text[i]))
            ++i;
        vWords.push_back(text.substr(start, i - start));
    }
}

MeshFileOutput::~MeshFileOutput()
{
    Discard();
}

bool MeshFileOutput::Open(const std::wstring& sPath)
{
    if (!m_file.create(platform::win::toOsText(sPath)))
        return false;
    m_stream.open(m_file.writePath(), std::ios::out | std::ios::binary | std::ios::trunc);
    if (!m_stream.is_open()) {
        m_file.discard();
        return false;
    }
    return true;
}

bool MeshFileOutput::Commit()
{
    if (!m_file.isActive())
        return false;
    m_stream.flush();
    bool bWritten = m_stream.good();
    m_stream.close();
    bWritten = bWritten && !m_stream.fail();
    if (bWritten) {
        // The data must be on the disk before the rename makes it the target.
        const int fd = ::open(m_file.writePath().c_str(), O_WRONLY | O_CLOEXEC);
        bWritten = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0)
            bWritten = (::close(fd) == 0) && bWritten;
    }
    if (!bWritten) {
        m_file.discard();
        return false;
    }
    return m_file.commit();
}

void MeshFileOutput::Discard()
{
    if (m_stream.is_open())
        m_stream.close();
    m_file.discard();
}

} // namespace gsk
