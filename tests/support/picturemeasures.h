#pragma once
// Measures of prompter pictures in the test fonts (rendersettings.h): the
// height the renderer gives lines of text, and where a picture has ink.
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <utility>

namespace zirtest {

inline int lineSpacing(int pixelSize) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    return QFontMetrics(f).lineSpacing();
}

// Height of n lines: n line spacings, plus what the first baseline at the
// font size lies below the font's ascent.
inline int textHeight(int lines, int pixelSize = 40) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    return lines * lineSpacing(pixelSize) + qMax(0, pixelSize - QFontMetrics(f).ascent());
}

inline bool rowIs(const QImage& img, int y, QRgb color) {
    for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, y) != color)
            return false;
    return true;
}

// Lowest and highest rows holding a pixel other than the given background.
inline std::pair<int, int> inkRows(const QImage& img, QRgb back, int fromRow = 0) {
    int top = -1, bottom = -1;
    for (int y = fromRow; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != back) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    return {top, bottom};
}

} // namespace zirtest
