#include "sculpt/libgeometry/mesh/MeshIO.h"

#include "sculpt/libgeometry/mesh/MaterialSet.h"

#include "platform/win/TextCodec.h"

#include <cctype>
#include <filesystem>

namespace gsk {
namespace {

std::string UpperCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::int32_t FormatOfExtension(const std::string& sExtension)
{
    static const char* const kExtensions[] = {".obj", ".off", ".stl", ".dae", ".ply",
                                              ".amf", ".wrl", ".smesh", ".asc"};
    const std::string upper = UpperCase(sExtension);
    for (std::int32_t i = 0; i < 9; ++i)
        if (upper == UpperCase(kExtensions[i]))
            return i;
    return MeshIO::FormatUnknown;
}

} // namespace

MeshIO::MeshIO(const std::wstring& sPath) : m_sPath(sPath)
{
    const std::filesystem::path path(platform::win::toOsText(sPath));
    m_sBaseName = platform::win::fromOsText(path.stem().string());
    m_eFormat = FormatOfExtension(path.extension().string());
    m_bBinary = 0;
    m_eUnits = UnitsMillimeter;
}

MeshIO::~MeshIO() = default;

bool MeshIO::Read()
{
    return false;
}

bool MeshIO::Write()
{
    return false;
}

void MeshIO::SetProgress(IMeshIOProgress* pProgress)
{
    m_pProgress = pProgress;
}

const char* NextToken(const char* pText, char* pToken)
{
    if (!pText)
        return nullptr;
    while (*pText && std::isspace(static_cast<unsigned char>(*pText)))
        ++pText;
    if (!*pText)
        return nullptr;
    while (*pText && !std::isspace(static_cast<unsigned char>(*pText)))
        *pToken++ = *pText++;
    *pToken = 0;
    return pText;
}

} // namespace gsk
