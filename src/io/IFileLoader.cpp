#include "io/IFileLoader.h"

namespace Morvik::IO {

IFileLoader::~IFileLoader() = default;

bool IFileLoader::supportsThumbnail() const { return false; }

bool IFileLoader::hasThumbnail(const std::wstring&) const { return false; }

std::shared_ptr<unsigned char> IFileLoader::getThumbnailData(const std::wstring&, std::uint64_t&) const
{
    return {};
}

bool IFileLoader::SupportsCameras() const { return false; }

void* IFileLoader::GetCamerasInfoData(const std::wstring&) const { return nullptr; }

} // namespace Morvik::IO
