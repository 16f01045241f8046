#include "platform/kpx/KpxGL/QtImageHandler.h"

#include "platform/kpx/Kpx/Devices/ATarget.h"
#include "platform/kpx/Kpx/Devices/Sys.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>

#include <cstring>

namespace KpxGL {

using namespace Kpx::Devices;

bool QtImageHandler::ImageInfo(const std::wstring& path, ImageDescription& out)
{
    QImageReader reader(QString::fromStdWString(path));
    if (!reader.canRead()) return false;
    const QSize size = reader.size();
    if (!size.isValid()) return false;
    out.width = size.width();
    out.height = size.height();
    out.format = eFormatRGBA;
    return true;
}

bool QtImageHandler::Load(const std::wstring& path, ImageDescription& description, std::string& pixels)
{
    QImageReader reader(QString::fromStdWString(path));
    QImage image = reader.read();
    if (image.isNull()) return false;
    const bool bgra = !IsRGBAOrder(description.format) && IsCopyableFormat(description.format);
    // ARGB32 is B, G, R, A in memory on this little-endian platform.
    image = image.convertToFormat(bgra ? QImage::Format_ARGB32 : QImage::Format_RGBA8888);
    description.width = image.width();
    description.height = image.height();
    description.format = bgra ? eFormatBGRA : eFormatRGBA;
    const int row = description.GetBytesPerRow();
    pixels.resize(static_cast<std::size_t>(row) * static_cast<std::size_t>(description.height));
    for (int y = 0; y < description.height; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y) * row], image.constScanLine(y), static_cast<std::size_t>(row));
    return true;
}

bool QtImageHandler::Write(const std::wstring& path, const ImageDescription& description, const void* pixels)
{
    if (!pixels || description.width <= 0 || description.height <= 0 || !IsCopyableFormat(description.format))
        return false;
    const QImage::Format format = IsRGBAOrder(description.format) ? QImage::Format_RGBA8888 : QImage::Format_ARGB32;
    const QImage image(static_cast<const uchar*>(pixels), description.width, description.height,
                       description.GetBytesPerRow(), format);
    const QString name = QString::fromStdWString(path);
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (!image.save(&file, QFileInfo(name).suffix().toLatin1().constData())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void QtImageHandler::Install()
{
    static QtImageHandler handler;
    Sys::ImageHandler(&handler);
}

} // namespace KpxGL
