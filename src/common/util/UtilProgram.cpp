#include "common/util/Util.h"

#include "platform/win/ProcessInfo.h"
#include "platform/win/TextCodec.h"
#include "platform/win/VersionResource.h"

namespace Morvik::Objects {
namespace {

std::wstring versionText(const char* text) { return text == nullptr ? std::wstring() : platform::win::fromOsText(text); }

} // namespace

Morvik::Core::EVxmStatus Util::QueryVersionInfo(VersionInfo& info)
{
    const platform::win::VersionResource* record = platform::win::findProgramVersionResource();
    if (record == nullptr) return Morvik::Core::VXM_STATUS_FAILURE;
    info.CompanyName = versionText(record->companyName);
    info.FileDescription = versionText(record->fileDescription);
    info.FileVersion = versionText(record->fileVersion);
    info.ProductName = versionText(record->productName);
    info.ProductVersion = versionText(record->productVersion);
    return Morvik::Core::VXM_STATUS_SUCCESS;
}

std::wstring Util::GetCurrentProcessName()
{
    const std::wstring path = platform::win::fromOsText(platform::win::executablePath());
    const auto nameStart = path.find_last_of(L"\\/");
    std::wstring name = nameStart == std::wstring::npos ? path : path.substr(nameStart + 1);
    const auto dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos) name.resize(dot);
    return name;
}

} // namespace Morvik::Objects
