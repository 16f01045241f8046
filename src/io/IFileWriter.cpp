#include "io/IFileWriter.h"

namespace Morvik::IO {

IFileWriter::~IFileWriter() = default;

bool IFileWriter::writeThumbnailPNG(const std::wstring&) { return false; }

bool IFileWriter::supportsThumbnail() const { return false; }

bool IFileWriter::SupportsCameras() const { return false; }

bool IFileWriter::SupportBorderInfo() const { return false; }

bool IFileWriter::WriteBorderInfo(const std::wstring&, const Objects::VxmBorderInfo&) { return false; }

bool IFileWriter::writeTextureFile(const std::wstring&, const std::wstring&, std::shared_ptr<unsigned char> data,
                                   std::uint64_t, const std::wstring&)
{
    data.reset();
    return false;
}

bool IFileWriter::removeTextureFile(const std::wstring&, const std::wstring&) { return false; }

bool IFileWriter::replaceMaterial(const std::wstring&, const Objects::RawMaterialList*) { return false; }

} // namespace Morvik::IO
