#pragma once
// Large prompter fonts draw far faster from pictures of their glyphs than
// through the raster engine, which has no glyph cache above 64 pixels. Each
// distinct glyph of a font and colour is drawn once, then copied.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRawFont>

class QPainter;
class QGlyphRun;

namespace script {

class GlyphCache {
public:
    // Draws the run's glyphs with their origins at their x positions plus
    // originX and on the baseline, in the colour given.
    void drawRun(QPainter& painter, const QGlyphRun& run, qreal originX, int baseline, QColor color);

    int glyphCount() const;
    void clear() { m_fonts.clear(); }

private:
    struct Glyph {
        QImage image;  // null for glyphs with no ink, such as blanks
        QPoint offset; // of the image's top left from the glyph origin
    };
    using Glyphs = QHash<quint32, Glyph>;

    const Glyph& glyph(Glyphs& glyphs, const QRawFont& font, quint32 index, QColor color);

    QHash<QString, Glyphs> m_fonts; // by font and colour
};

} // namespace script
