/*
 * Helpers for drawing on canvases. Text is laid out with QTextLayout and placed by its first
 * baseline. An outline is drawn as four filled strips, and outlineRegion returns the same strips
 * as a region so callers can tell which pixels an outline covers.
 */
#include "prompter/textdraw.h"

#include <QPainter>
#include <QTextLayout>

namespace textdraw {

void drawText(QPainter& painter, const QString& text, const QFont& font, const QColor& color, int x,
              int baseline, int wrapWidth) {
    QTextLayout layout(text, font, painter.device());
    QTextOption option;
    // WrapAtWordBoundaryOrAnywhere also breaks inside a word when that word alone is wider than
    // wrapWidth.
    option.setWrapMode(wrapWidth > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        if (wrapWidth > 0)
            line.setLineWidth(wrapWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    if (layout.lineCount() == 0)
        return;
    // Lines are stacked from y = 0, so shifting the layout up by the first line's ascent puts that
    // line's baseline on `baseline`. For example, baseline 100 and ascent 12 draw the layout's top
    // at 88.
    const qreal firstAscent = layout.lineAt(0).ascent();
    painter.save();
    painter.setPen(color);
    layout.draw(&painter, QPointF(x, baseline - firstAscent));
    painter.restore();
}

QFont defaultFont(int pixelSize) {
    QFont font;
    font.setPixelSize(pixelSize);
    return font;
}

void drawOutline(QPainter& painter, int x, int y, int w, int h, const QColor& color, int penSize) {
    if (w <= 0 || h <= 0)
        return;
    // The pen is clamped to the box. A 3-pixel pen on a 2-pixel-wide box fills both columns rather
    // than spilling past the right edge, and the strips overlap at the corners.
    const int px = std::min(penSize, w);
    const int py = std::min(penSize, h);
    painter.fillRect(x, y, w, py, color);
    painter.fillRect(x, y + h - py, w, py, color);
    painter.fillRect(x, y, px, h, color);
    painter.fillRect(x + w - px, y, px, h, color);
}

QRegion outlineRegion(int x, int y, int w, int h, int penSize) {
    if (w <= 0 || h <= 0)
        return {};
    const int px = std::min(penSize, w);
    const int py = std::min(penSize, h);
    QRegion r(x, y, w, py);
    r += QRect(x, y + h - py, w, py);
    r += QRect(x, y, px, h);
    r += QRect(x + w - px, y, px, h);
    return r;
}

} // namespace textdraw
