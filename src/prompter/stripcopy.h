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

// Copies c.rows rows of `picture` (from row c.srcY) into `field` at row
// c.dstY, columns 0 .. width - 1.
void copyStrip(const QImage& picture, QImage& field, const RowCopy& c, int width, Color background);

// Fills the read bar: light grey over `barHeight` rows, dark grey over the
// top `value` rows, both 32 pixels wide.
void paintReadBar(QImage& bar, int barHeight, int value);

} // namespace scroll
