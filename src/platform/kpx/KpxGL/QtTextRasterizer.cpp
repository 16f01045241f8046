#include "platform/kpx/KpxGL/QtTextRasterizer.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace KpxGL {

namespace {
constexpr int kMargin = 2;

QColor toColor(const Kpx::vec4<float>& c)
{
    auto unit = [](float v) { return std::clamp(static_cast<double>(v), 0.0, 1.0); };
    return QColor::fromRgbF(unit(c.x), unit(c.y), unit(c.z), unit(c.w));
}
} // namespace

bool QtTextRasterizer::Rasterize(const std::wstring& text, const Kpx::Text::TextStyle& style, float pixelSize,
                                 std::vector<std::uint8_t>& rgba, int& width, int& height)
{
    if (text.empty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    QFont font(QString::fromStdWString(style.FontName.Text()));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setWeight(style.Weight >= 600 ? QFont::Bold : QFont::Normal);
    const QFontMetrics metrics(font);
    const QStringList lines = QString::fromStdWString(text).split(QLatin1Char('\n'));
    int textWidth = 0;
    for (const QString& line : lines) textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
    width = textWidth + 2 * kMargin;
    height = metrics.lineSpacing() * static_cast<int>(lines.size()) + 2 * kMargin;
    if (width <= 2 * kMargin || height <= 0) return false;

    QImage image(width, height, QImage::Format_RGBA8888);
    image.fill(style.HasBackground ? toColor(style.Background) : QColor(0, 0, 0, 0));
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setFont(font);
        painter.setPen(toColor(style.Color));
        int baseline = kMargin + metrics.ascent();
        for (const QString& line : lines) {
            painter.drawText(kMargin, baseline, line);
            baseline += metrics.lineSpacing();
        }
    }
    const int row = width * 4;
    rgba.resize(static_cast<std::size_t>(row) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + static_cast<std::size_t>(y) * row, image.constScanLine(y), static_cast<std::size_t>(row));
    return true;
}

void QtTextRasterizer::Install()
{
    static QtTextRasterizer rasterizer;
    Kpx::Text::TextSystem::Instance()->Rasterizer(&rasterizer);
}

} // namespace KpxGL
