#include "platform/nvl/imageio/LMImageLoader.h"

#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstring>

namespace Norvel::Esmira::IO {

LMImageLoader::LMImageLoader() = default;
LMImageLoader::~LMImageLoader() = default;

Common::LMImage* LMImageLoader::Load(const Common::LMString& path) const
{
    QImageReader reader(QString::fromStdWString(path.str()));
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    image = image.convertToFormat(QImage::Format_RGBA8888);
    if (image.isNull())
        return nullptr;

    auto* result = new Common::LMImage(static_cast<std::uint64_t>(image.width()),
                                       static_cast<std::uint64_t>(image.height()), 4, 8,
                                       Common::LMImageType::RGBA);
    const std::size_t line = static_cast<std::size_t>(result->GetLineLength());
    for (int row = 0; row < image.height(); ++row)
        std::memcpy(result->GetData() + static_cast<std::size_t>(row) * line, image.constScanLine(row), line);
    return result;
}

} // namespace Norvel::Esmira::IO
