/*
 * Draws glyph runs by copying cached pictures of each glyph, rendered once per font and colour.
 * drawRun picks the font-and-colour table by a text key, gets or renders each glyph through
 * glyph(), and copies its image to the rounded pen position shifted by the glyph's box. Entries
 * stay until clear() is called.
 */
#include "script/glyphcache.h"

#include <QGlyphRun>
#include <QPainter>
#include <cmath>

namespace script {
namespace {

// Two fonts that agree on family, style name, pixel size, weight and style, drawn in the same
// colour, share one table; the colour goes in as its ARGB value in hex.
QString fontKey(const QRawFont& font, QColor color) {
    return font.familyName() + u'|' + font.styleName() + u'|' + QString::number(font.pixelSize()) + u'|' +
           QString::number(font.weight()) + u'|' + QString::number(int(font.style())) + u'|' +
           QString::number(color.rgba(), 16);
}

} // namespace

int GlyphCache::glyphCount() const {
    int n = 0;
    for (const Glyphs& g : m_fonts)
        n += int(g.size());
    return n;
}

const GlyphCache::Glyph& GlyphCache::glyph(Glyphs& glyphs, const QRawFont& font, quint32 index,
                                           QColor color) {
    auto it = glyphs.find(index);
    if (it != glyphs.end())
        return *it;
    Glyph g;
    const QRectF bounds = font.boundingRect(index);
    if (!bounds.isEmpty()) {
        // A margin, so that anti-aliased edges outside the outline's box are kept.
        const int left = int(std::floor(bounds.left())) - 2;
        const int top = int(std::floor(bounds.top())) - 2;
        const int right = int(std::ceil(bounds.right())) + 2;
        const int bottom = int(std::ceil(bounds.bottom())) + 2;
        // For example, bounds from -0.5 to 10.2 across give left -3 and right 13, so the image is
        // 16 pixels wide.
        g.image = QImage(right - left, bottom - top, QImage::Format_ARGB32_Premultiplied);
        g.image.fill(Qt::transparent);
        g.offset = QPoint(left, top);
        QGlyphRun single;
        single.setRawFont(font);
        single.setGlyphIndexes({index});
        // Placing the glyph at (-left, -top) puts the box's top left, margin included, at the
        // image's origin.
        single.setPositions({QPointF(-left, -top)});
        QPainter p(&g.image);
        p.setPen(color);
        p.drawGlyphRun(QPointF(0, 0), single);
    }
    return *glyphs.insert(index, std::move(g));
}

void GlyphCache::drawRun(QPainter& painter, const QGlyphRun& run, qreal originX, int baseline, QColor color) {
    const QRawFont font = run.rawFont();
    Glyphs& glyphs = m_fonts[fontKey(font, color)];
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        const Glyph& g = glyph(glyphs, font, indexes.at(i), color);
        if (g.image.isNull())
            continue;
        const int x = int(std::lround(originX + positions.at(i).x()));
        painter.drawImage(QPoint(x + g.offset.x(), baseline + g.offset.y()), g.image);
    }
}

} // namespace script
