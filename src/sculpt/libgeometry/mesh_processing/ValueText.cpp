#include "sculpt/libgeometry/mesh_processing/ValueText.h"

#include <cstring>
#include <istream>
#include <locale>
#include <ostream>
#include <sstream>

namespace gsk {

namespace {

template <typename T>
void AppendRaw4(std::vector<unsigned char>& vBytes, const T* pValue)
{
    static_assert(sizeof(T) == 4);
    const std::size_t nAt = vBytes.size();
    vBytes.resize(nAt + 4);
    std::memcpy(vBytes.data() + nAt, pValue, 4);
}

// Streams handed in by callers keep their own locale for everything else;
// only the numbers written or read here use the classic one.
class ClassicLocale
{
public:
    explicit ClassicLocale(std::ios_base& stream) : m_Stream(stream), m_Previous(stream.imbue(std::locale::classic())) {}
    ~ClassicLocale() { m_Stream.imbue(m_Previous); }
    ClassicLocale(const ClassicLocale&) = delete;
    ClassicLocale& operator=(const ClassicLocale&) = delete;

private:
    std::ios_base& m_Stream;
    std::locale m_Previous;
};

template <typename T>
void WriteAll(std::ostream& out, const T* pValues, std::size_t nCount)
{
    const ClassicLocale classic(out);
    out.precision(16);
    for (std::size_t i = 0; i < nCount; ++i)
        out << pValues[i] << ' ';
}

template <typename T>
bool ReadAll(std::istream& in, T* pValues, std::size_t nCount)
{
    const ClassicLocale classic(in);
    for (std::size_t i = 0; i < nCount; ++i)
        in >> pValues[i];
    return !in.fail();
}

template <typename T>
bool ParseFromText(const std::string& sText, T* pValues, std::size_t nCount)
{
    std::istringstream in(sText);
    return ReadAll(in, pValues, nCount);
}

} // namespace

void AppendBytes4(std::vector<unsigned char>& vBytes, const std::int32_t* pValue) { AppendRaw4(vBytes, pValue); }
void AppendBytes4(std::vector<unsigned char>& vBytes, const float* pValue) { AppendRaw4(vBytes, pValue); }

void WriteValueText(std::ostream& out, bool bValue) { WriteAll(out, &bValue, 1); }
void WriteValuesText(std::ostream& out, const std::uint32_t* pValues, std::size_t nCount)
{
    WriteAll(out, pValues, nCount);
}
void WriteValuesText(std::ostream& out, const float* pValues, std::size_t nCount) { WriteAll(out, pValues, nCount); }
void WriteValuesText(std::ostream& out, const double* pValues, std::size_t nCount) { WriteAll(out, pValues, nCount); }

bool ParseValue(const std::string& sText, std::int32_t& nValue) { return ParseFromText(sText, &nValue, 1); }
bool ParseValue(const std::string& sText, std::uint32_t& nValue) { return ParseFromText(sText, &nValue, 1); }
bool ParseValue(const std::string& sText, float& fValue) { return ParseFromText(sText, &fValue, 1); }
bool ParseValue(const std::string& sText, double& fValue) { return ParseFromText(sText, &fValue, 1); }
bool ParseValues(const std::string& sText, float* pValues, std::size_t nCount)
{
    return ParseFromText(sText, pValues, nCount);
}

bool ReadValue(std::istream& in, bool& bValue) { return ReadAll(in, &bValue, 1); }
bool ReadValues(std::istream& in, std::uint32_t* pValues, std::size_t nCount) { return ReadAll(in, pValues, nCount); }
bool ReadValues(std::istream& in, float* pValues, std::size_t nCount) { return ReadAll(in, pValues, nCount); }
bool ReadValues(std::istream& in, double* pValues, std::size_t nCount) { return ReadAll(in, pValues, nCount); }

} // namespace gsk
