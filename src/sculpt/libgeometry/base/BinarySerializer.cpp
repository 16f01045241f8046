#include "sculpt/libgeometry/base/BinarySerializer.h"

#include "sculpt/libgeometry/base/lgAssert.h"

#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little,
              "the binary records are little-endian and copied as such");

namespace gsk {

namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/base/BinarySerializer";
}

void BinarySerializer::Append(const void* pData, std::size_t nBytes)
{
    const auto* p = static_cast<const std::uint8_t*>(pData);
    m_vBuffer.insert(m_vBuffer.end(), p, p + nBytes);
}

void BinarySerializer::WriteByte(std::uint8_t nValue) { m_vBuffer.push_back(nValue); }
void BinarySerializer::WriteInt(std::int32_t nValue) { Append(&nValue, 4); }
void BinarySerializer::WriteInt(std::uint32_t nValue) { Append(&nValue, 4); }
void BinarySerializer::WriteFloat(float fValue) { Append(&fValue, 4); }
void BinarySerializer::WriteFloatPair(const float* pValues) { Append(pValues, 8); }
void BinarySerializer::WriteVector3(const float* pValues) { Append(pValues, 12); }
void BinarySerializer::WriteVector4(const float* pValues) { Append(pValues, 16); }

void BinarySerializer::WriteString(const std::string& sValue)
{
    const std::size_t nChars = std::strlen(sValue.c_str());
    WriteInt(static_cast<std::uint32_t>(nChars + 1));
    Append(sValue.c_str(), nChars);
    WriteByte(0);
}

void BinarySerializer::WriteByteRun(const std::uint8_t* pBytes, std::size_t nCount)
{
    WriteInt(static_cast<std::uint32_t>(nCount));
    if (nCount != 0)
        Append(pBytes, nCount);
}

void BinarySerializer::WriteUIntArray(const std::uint32_t* pValues, std::size_t nCount)
{
    WriteInt(static_cast<std::uint32_t>(nCount * 4));
    if (nCount != 0)
        Append(pValues, nCount * 4);
}

void BinarySerializer::WriteIntArray(const std::int32_t* pValues, std::uint32_t nCount)
{
    WriteInt(static_cast<std::uint32_t>(nCount * 4u));
    if (nCount != 0)
        Append(pValues, std::size_t(nCount) * 4);
}

void BinarySerializer::WriteIntVector(const std::vector<std::int32_t>& v)
{
    WriteIntArray(v.data(), static_cast<std::uint32_t>(v.size()));
}

void BinarySerializer::WriteIntVector(const std::vector<std::uint32_t>& v)
{
    WriteUIntArray(v.data(), v.size());
}

void BinarySerializer::WriteChunks(const void* pData, std::uint32_t nChunkSize, std::uint32_t nCount)
{
    const std::uint32_t nBytes = nChunkSize * nCount;
    WriteInt(nBytes);
    Append(pData, nBytes);
}

std::size_t BinarySerializer::BytesRemaining() const
{
    return m_nCursor >= m_vBuffer.size() ? 0 : m_vBuffer.size() - m_nCursor;
}

void BinarySerializer::Clear()
{
    m_vBuffer.clear();
    m_nCursor = 0;
}

bool BinarySerializer::Refuse(std::uint32_t nRestoreCursor, const char* pExpression, int nLine)
{
    // The cursor goes back to the start of the refused element before the
    // fatal assertion unwinds, so nothing of it counts as read.
    m_nCursor = nRestoreCursor;
    if (lgAssertReport(lgAssertSourcePath, nLine, pExpression))
        lgRaiseFatalError();
    return false;
}

::platform::bytes::ByteCursor BinarySerializer::ReadCursor() const
{
    ::platform::bytes::ByteCursor cursor(m_vBuffer.data(), m_vBuffer.size());
    cursor.seek(m_nCursor); // a cursor set past the end reads nothing
    return cursor;
}

bool BinarySerializer::ReadRaw(void* pData, std::size_t nBytes)
{
    ::platform::bytes::ByteCursor cursor = ReadCursor();
    if (!cursor.copyTo(pData, nBytes))
        return Refuse(m_nCursor, "m_nCursor + sizeof(T) <= m_vBuffer.size()", __LINE__);
    m_nCursor = static_cast<std::uint32_t>(cursor.position());
    return true;
}

bool BinarySerializer::ReadByte(std::uint8_t& nValue) { return ReadRaw(&nValue, 1); }
bool BinarySerializer::ReadInt(std::int32_t& nValue) { return ReadRaw(&nValue, 4); }
bool BinarySerializer::ReadUInt(std::uint32_t& nValue) { return ReadRaw(&nValue, 4); }
bool BinarySerializer::ReadFloat(float& fValue) { return ReadRaw(&fValue, 4); }
bool BinarySerializer::ReadFloatPair(float* pValues) { return ReadRaw(pValues, 8); }
bool BinarySerializer::ReadVector3(float* pValues) { return ReadRaw(pValues, 12); }
bool BinarySerializer::ReadVector4(float* pValues) { return ReadRaw(pValues, 16); }

bool BinarySerializer::ReadString(std::string& sValue)
{
    const std::uint32_t nStart = m_nCursor;
    ::platform::bytes::ByteCursor cursor = ReadCursor();
    std::uint32_t nLength = 0;
    if (!cursor.little(nLength))
        return Refuse(nStart, "m_nCursor + sizeof(T) <= m_vBuffer.size()", __LINE__);
    // A stored string always carries its terminating zero, so L >= 1.
    const auto* pChars = nLength == 0 ? nullptr : reinterpret_cast<const char*>(cursor.take(nLength));
    if (!pChars)
        return Refuse(nStart, "nLength >= 1 && m_nCursor + nLength <= m_vBuffer.size()", __LINE__);
    sValue.assign(pChars, strnlen(pChars, nLength));
    m_nCursor = static_cast<std::uint32_t>(cursor.position());
    return true;
}

const std::uint8_t* BinarySerializer::ReadRun(std::uint32_t& nBytes, std::uint32_t nMultipleOf)
{
    const std::uint32_t nStart = m_nCursor;
    ::platform::bytes::ByteCursor cursor = ReadCursor();
    if (!cursor.little(nBytes)) {
        Refuse(nStart, "m_nCursor + sizeof(T) <= m_vBuffer.size()", __LINE__);
        return nullptr;
    }
    if (nBytes % nMultipleOf != 0) {
        Refuse(nStart, "nBytes % 4 == 0", __LINE__);
        return nullptr;
    }
    const std::uint8_t* pBytes = cursor.take(nBytes);
    if (!pBytes) {
        Refuse(nStart, "m_nCursor + nCount <= m_vBuffer.size()", __LINE__);
        return nullptr;
    }
    m_nCursor = static_cast<std::uint32_t>(cursor.position());
    return pBytes;
}

bool BinarySerializer::ReadByteRun(std::vector<std::uint8_t>& vBytes)
{
    std::uint32_t nCount = 0;
    const std::uint8_t* pBytes = ReadRun(nCount, 1);
    if (!pBytes)
        return false;
    vBytes.assign(pBytes, pBytes + nCount);
    return true;
}

bool BinarySerializer::SkipByteRun()
{
    std::uint32_t nCount = 0;
    return ReadRun(nCount, 1) != nullptr;
}

bool BinarySerializer::ReadUIntList(std::vector<std::uint32_t>& vValues)
{
    std::uint32_t nBytes = 0;
    const std::uint8_t* pBytes = ReadRun(nBytes, 4);
    if (!pBytes)
        return false;
    vValues.resize(nBytes / 4);
    if (nBytes != 0)
        std::memcpy(vValues.data(), pBytes, nBytes);
    return true;
}

bool BinarySerializer::ReadChunk(void* pData, std::uint32_t nExpectedSize)
{
    const std::uint32_t nStart = m_nCursor;
    ::platform::bytes::ByteCursor cursor = ReadCursor();
    std::uint32_t nSize = 0;
    if (!cursor.little(nSize))
        return Refuse(nStart, "m_nCursor + sizeof(T) <= m_vBuffer.size()", __LINE__);
    if (nSize != nExpectedSize)
        return Refuse(nStart, "nMySize == nSize", __LINE__);
    if (!cursor.copyTo(pData, nSize))
        return Refuse(nStart, "m_nCursor + sizeof(T) <= m_vBuffer.size()", __LINE__);
    m_nCursor = static_cast<std::uint32_t>(cursor.position());
    return true;
}

bool BinarySerializer::PeekString(const std::string& sText) const
{
    ::platform::bytes::ByteCursor cursor = ReadCursor();
    std::uint32_t nLength = 0;
    if (!cursor.little(nLength) || nLength != sText.size() + 1)
        return false;
    const std::uint8_t* pChars = cursor.take(nLength);
    return pChars && std::memcmp(pChars, sText.data(), sText.size()) == 0 && pChars[sText.size()] == 0;
}

} // namespace gsk
