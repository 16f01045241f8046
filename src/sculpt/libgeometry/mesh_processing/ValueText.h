#pragma once
// Numbers as the serializer records write them: stream text with 16
// significant digits, each value followed by one space, read back by stream
// extraction; and raw 4-byte values appended to byte buffers. Text is always
// in the classic locale, whatever the process locale is, so files read the
// same everywhere.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace gsk {

// Grows the buffer by 4 bytes holding the value's bytes in memory order.
void AppendBytes4(std::vector<unsigned char>& vBytes, const std::int32_t* pValue);
void AppendBytes4(std::vector<unsigned char>& vBytes, const float* pValue);

void WriteValueText(std::ostream& out, bool bValue);
void WriteValuesText(std::ostream& out, const std::uint32_t* pValues, std::size_t nCount);
void WriteValuesText(std::ostream& out, const float* pValues, std::size_t nCount);
void WriteValuesText(std::ostream& out, const double* pValues, std::size_t nCount);

// True when the read left the stream in a good or end-of-file state.
bool ParseValue(const std::string& sText, std::int32_t& nValue);
bool ParseValue(const std::string& sText, std::uint32_t& nValue);
bool ParseValue(const std::string& sText, float& fValue);
bool ParseValue(const std::string& sText, double& fValue);
bool ParseValues(const std::string& sText, float* pValues, std::size_t nCount);

bool ReadValue(std::istream& in, bool& bValue);
bool ReadValues(std::istream& in, std::uint32_t* pValues, std::size_t nCount);
bool ReadValues(std::istream& in, float* pValues, std::size_t nCount);
bool ReadValues(std::istream& in, double* pValues, std::size_t nCount);

} // namespace gsk
