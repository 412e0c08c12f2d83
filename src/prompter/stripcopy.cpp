/*
 * Copies a band of a rendered script picture onto a prompt field image and paints the read bar.
 * clipStrip finds the field rows the copy covers and which have picture rows behind them;
 * copyStrip fills the rest of the band with background. Fills and copy use direct scanline writes
 * for 32-bit formats, QPainter otherwise.
 */
#include "prompter/stripcopy.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

namespace scroll {
namespace {

bool isPlain32(QImage::Format f) {
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
           f == QImage::Format_ARGB32_Premultiplied;
}

// Fills columns 0 .. width - 1 of rows y0 .. y1 - 1 (already clipped).
void fillRows(QImage& img, int y0, int y1, int width, QRgb pixel) {
    if (y0 >= y1 || width <= 0)
        return;
    if (isPlain32(img.format())) {
        for (int y = y0; y < y1; ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            std::fill(line, line + width, pixel);
        }
        return;
    }
    QPainter p(&img);
    p.fillRect(0, y0, width, y1 - y0, QColor::fromRgb(pixel));
}

void fillColumns(QImage& img, int y0, int y1, int x0, int x1, QRgb pixel) {
    if (y0 >= y1 || x0 >= x1)
        return;
    if (isPlain32(img.format())) {
        for (int y = y0; y < y1; ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            std::fill(line + x0, line + x1, pixel);
        }
        return;
    }
    QPainter p(&img);
    p.fillRect(x0, y0, x1 - x0, y1 - y0, QColor::fromRgb(pixel));
}

} // namespace

StripClip clipStrip(QSize picture, QSize field, const RowCopy& c, int width) {
    StripClip k;
    k.width = std::min(width, field.width());
    // Field rows the strip covers.
    k.d0 = std::max(c.dstY, 0);
    k.d1 = std::min(c.dstY + c.rows, field.height());
    // The part of those rows that has picture rows behind it.
    k.shift = c.srcY - c.dstY;
    // Example: srcY -10, dstY 0, rows 100, picture height 50, field height 80 give d0 0, d1 80,
    // shift -10, p0 10, p1 60, so rows 0..9 and 60..79 get background.
    k.p0 = std::clamp(-k.shift, k.d0, std::max(k.d0, k.d1));
    k.p1 = std::clamp(picture.height() - k.shift, k.p0, std::max(k.p0, k.d1));
    k.pictureWidth = std::min(k.width, picture.width());
    return k;
}

void copyStrip(const QImage& picture, QImage& field, const RowCopy& c, int width, Color background) {
    // The alpha byte is set so the background is always opaque.
    const QRgb bg = 0xFF000000u | background;
    const StripClip k = clipStrip(picture.size(), field.size(), c, width);
    if (k.coversNothing())
        return;
    const int w = k.width, d0 = k.d0, d1 = k.d1, p0 = k.p0, p1 = k.p1, pw = k.pictureWidth, shift = k.shift;
    fillRows(field, d0, p0, w, bg);
    fillRows(field, p1, d1, w, bg);
    if (!k.showsPicture())
        return;
    // memcpy only when both images share a 32-bit format, four bytes per pixel; Source mode makes
    // the painter overwrite instead of blending.
    if (picture.format() == field.format() && isPlain32(field.format())) {
        const size_t bytes = size_t(pw) * 4;
        for (int y = p0; y < p1; ++y)
            std::memcpy(field.scanLine(y), picture.constScanLine(y + shift), bytes);
    } else {
        QPainter p(&field);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QRect(0, p0, pw, p1 - p0), picture, QRect(0, p0 + shift, pw, p1 - p0));
    }
    // Columns right of a narrower picture, up to the strip width, get background too.
    fillColumns(field, p0, p1, pw, w, bg);
}

void paintReadBar(QImage& bar, int barHeight, int value) {
    const int w = std::min(32, bar.width());
    fillRows(bar, 0, std::clamp(barHeight, 0, bar.height()), w, qRgb(205, 205, 205));
    // The whole bar height is painted light, then the first value rows dark over it, in at most 32
    // columns.
    fillRows(bar, 0, std::clamp(value, 0, bar.height()), w, qRgb(60, 60, 60));
}

} // namespace scroll
