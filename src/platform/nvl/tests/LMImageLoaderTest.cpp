#include "platform/nvl/common/LMImageT.h"
#include "platform/nvl/imageio/LMImageLoader.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

using namespace Norvel::Esmira;

TEST(LMImageLoader, LoadsPngAsRgbaTopRowFirst)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage source(2, 2, QImage::Format_ARGB32);
    source.setPixelColor(0, 0, QColor(255, 0, 0, 255));
    source.setPixelColor(1, 0, QColor(0, 255, 0, 128));
    source.setPixelColor(0, 1, QColor(0, 0, 255, 255));
    source.setPixelColor(1, 1, QColor(10, 20, 30, 255));
    const QString path = dir.filePath(QString::fromUtf8("t\u00e9x.png"));
    ASSERT_TRUE(source.save(path));

    IO::LMImageLoader loader;
    std::unique_ptr<Common::LMImage> image(loader.Load(Common::LMString(path.toStdWString())));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 2u);
    EXPECT_EQ(image->GetHeight(), 2u);
    EXPECT_EQ(image->GetNumChannel(), 4u);
    Common::LMImageT<Common::LMRGBA> rgba(*image);
    EXPECT_EQ(rgba.pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(rgba.pixel(0, 1), 0x8000FF00u);
    EXPECT_EQ(rgba.pixel(1, 0), 0xFFFF0000u);
    EXPECT_EQ(rgba.pixel(1, 1), 0xFF1E140Au);
}

TEST(LMImageLoader, MissingOrCorruptFilesGiveNull)
{
    QTemporaryDir dir;
    const QString corrupt = dir.filePath("broken.png");
    {
        std::ofstream out(corrupt.toStdString(), std::ios::binary);
        out << "\x89PNG\r\n\x1a\n garbage";
    }
    IO::LMImageLoader loader;
    EXPECT_EQ(loader.Load(Common::LMString(dir.filePath("missing.png").toStdWString())), nullptr);
    EXPECT_EQ(loader.Load(Common::LMString(corrupt.toStdWString())), nullptr);
}

// Photographs and baked textures mostly arrive as JPEG, which Qt reads
// through a plug-in rather than built-in code.
TEST(LMImageLoader, LoadsJpegTextures)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage source(8, 4, QImage::Format_RGB32);
    source.fill(QColor(200, 40, 20));
    const QString path = dir.filePath("texture.jpg");
    ASSERT_TRUE(source.save(path, "JPG", 100));

    IO::LMImageLoader loader;
    std::unique_ptr<Common::LMImage> image(loader.Load(Common::LMString(path.toStdWString())));
    ASSERT_TRUE(image) << "no JPEG reader available";
    EXPECT_EQ(image->GetWidth(), 8u);
    EXPECT_EQ(image->GetHeight(), 4u);
    const std::uint32_t pixel = Common::LMImageT<Common::LMRGBA>(*image).pixel(2, 5);
    EXPECT_NEAR(double(pixel & 0xFFu), 200.0, 4.0);
    EXPECT_NEAR(double((pixel >> 8) & 0xFFu), 40.0, 4.0);
    EXPECT_NEAR(double((pixel >> 16) & 0xFFu), 20.0, 4.0);
    EXPECT_EQ(pixel >> 24, 0xFFu);
}
