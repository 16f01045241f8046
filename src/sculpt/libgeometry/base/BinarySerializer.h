#pragma once

#include "platform/bytes/ByteCursor.h"
#include "sculpt/libgeometry/base/VectorTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gsk {

// Little-endian byte buffer with a read cursor: the container of every binary
// record of the sculpting library. Writers append at the end; readers copy at
// the cursor and advance it. Every read checks the bytes that remain before it
// copies or sizes anything: a read that would cross the end raises the fatal
// assertion (an exception in the default assertion mode) and, when the mode
// lets the caller go on, returns false having read nothing.
class BinarySerializer
{
public:
    BinarySerializer() = default;
    explicit BinarySerializer(std::vector<std::uint8_t> vBytes) : m_vBuffer(std::move(vBytes)) {}
    virtual ~BinarySerializer() = default;

    // --- writing ---
    void WriteByte(std::uint8_t nValue);
    void WriteInt(std::int32_t nValue);
    void WriteInt(std::uint32_t nValue);
    void WriteUInt(std::uint32_t nValue) { WriteInt(nValue); }
    void WriteFloat(float fValue);
    void WriteFloatPair(const float* pValues);
    void WriteVector3(const float* pValues);
    void WriteVector4(const float* pValues);
    // uint32 L = characters + 1, then the characters and one zero byte.
    void WriteString(const std::string& sValue);
    // uint32 N, then N bytes.
    void WriteByteRun(const std::uint8_t* pBytes, std::size_t nCount);
    void WriteByteRun(const std::vector<std::uint8_t>& vBytes) { WriteByteRun(vBytes.data(), vBytes.size()); }
    // uint32 byte length 4n, then n values.
    void WriteUIntArray(const std::uint32_t* pValues, std::size_t nCount);
    void WriteUIntArray(const std::vector<std::uint32_t>& v) { WriteUIntArray(v.data(), v.size()); }
    // The same list layout for signed values: uint32 byte length 4n (taken in
    // 32 bits), then the n values; an empty vector is the length 0 alone.
    void WriteIntArray(const std::int32_t* pValues, std::uint32_t nCount);
    void WriteIntArray(const std::uint32_t* pValues, std::uint32_t nCount) { WriteUIntArray(pValues, nCount); }
    void WriteIntVector(const std::vector<std::int32_t>& v);
    void WriteIntVector(const std::vector<std::uint32_t>& v);
    void WriteVector2f(const Vector2f& v) { WriteFloatPair(static_cast<const float*>(v)); }
    void WriteVector3f(const Vector3f& v) { WriteVector3(static_cast<const float*>(v)); }
    // uint32 byte length nCount * nChunkSize, then the bytes.
    void WriteChunks(const void* pData, std::uint32_t nChunkSize, std::uint32_t nCount = 1);

    // --- reading ---
    bool ReadByte(std::uint8_t& nValue);
    bool ReadInt(std::int32_t& nValue);
    bool ReadUInt(std::uint32_t& nValue);
    bool ReadFloat(float& fValue);
    bool ReadFloatPair(float* pValues);
    bool ReadVector3(float* pValues);
    bool ReadVector4(float* pValues);
    // Characters up to the first zero byte; the cursor advances by the stored
    // length. A stored length of 0 or beyond the end is refused.
    bool ReadString(std::string& sValue);
    bool ReadByteRun(std::vector<std::uint8_t>& vBytes);
    // Refuses a byte length that is not a multiple of 4 or beyond the end.
    bool ReadUIntList(std::vector<std::uint32_t>& vValues);
    // Reads the uint32 length, which must equal nExpectedSize, then the bytes.
    bool ReadChunk(void* pData, std::uint32_t nExpectedSize);
    // Skips a byte run without copying it.
    bool SkipByteRun();
    // True when the string stored at the cursor equals sText; the cursor
    // does not move. Never reads past the end.
    bool PeekString(const std::string& sText) const;

    // --- buffer ---
    const std::vector<std::uint8_t>& Buffer() const { return m_vBuffer; }
    std::vector<std::uint8_t>& Buffer() { return m_vBuffer; }
    std::uint32_t GetCursor() const { return m_nCursor; }
    void SetCursor(std::uint32_t nCursor) { m_nCursor = nCursor; }
    void ResetCursor() { m_nCursor = 0; }
    std::size_t BytesRemaining() const;
    void Reserve(std::size_t nBytes) { m_vBuffer.reserve(nBytes); }
    void Clear();

private:
    void Append(const void* pData, std::size_t nBytes);
    // Puts the cursor back and raises the fatal assertion; false when the
    // assertion mode lets the caller go on.
    bool Refuse(std::uint32_t nRestoreCursor, const char* pExpression, int nLine);
    bool ReadRaw(void* pData, std::size_t nBytes);
    // The shared bounded cursor at the read position.
    ::platform::bytes::ByteCursor ReadCursor() const;
    // A run stored as its uint32 byte length (a multiple of nMultipleOf) and
    // the bytes: the bytes, with the cursor past them, or null when refused.
    const std::uint8_t* ReadRun(std::uint32_t& nBytes, std::uint32_t nMultipleOf);

    std::vector<std::uint8_t> m_vBuffer;
    std::uint32_t m_nCursor = 0;
};

} // namespace gsk
