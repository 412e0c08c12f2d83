#pragma once
// Copying strips of a rendered script into a prompt field's surface, and
// painting the read bar. Neither reads or writes a row or column outside
// the picture or the surface; the part of a strip that has no picture rows
// behind it shows the background. With matching 32-bit formats (the usual
// case) a copy is a row-by-row memcpy and allocates nothing.

#include "app/basictypes.h"
#include "prompter/scrollplan.h"

#include <QImage>

namespace scroll {

// Where a strip lands in a field, clipped to the field and the picture:
// field rows d0 .. d1 - 1 in columns 0 .. width - 1 are covered; of those,
// rows p0 .. p1 - 1 in columns 0 .. pictureWidth - 1 show picture row
// (field row + shift), and everything else covered shows the background.
struct StripClip {
    int width = 0;
    int d0 = 0, d1 = 0;
    int p0 = 0, p1 = 0;
    int pictureWidth = 0;
    int shift = 0;
    bool coversNothing() const { return width <= 0 || d0 >= d1; }
    bool showsPicture() const { return p0 < p1 && pictureWidth > 0; }
};
StripClip clipStrip(QSize picture, QSize field, const RowCopy& c, int width);

// Copies c.rows rows of `picture` (from row c.srcY) into `field` at row
// c.dstY, columns 0 .. width - 1.
void copyStrip(const QImage& picture, QImage& field, const RowCopy& c, int width, Color background);

// Fills the read bar: light grey over `barHeight` rows, dark grey over the
// top `value` rows, both 32 pixels wide.
void paintReadBar(QImage& bar, int barHeight, int value);

} // namespace scroll
