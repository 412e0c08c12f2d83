#pragma once
// Drawing helpers shared by the prompter windows' canvases.

#include <QColor>
#include <QFont>
#include <QRegion>
#include <QString>

class QPainter;

namespace textdraw {

// Draws text from x with its first baseline at `baseline`, wrapped at
// wrapWidth (no wrapping when wrapWidth <= 0).
void drawText(QPainter& painter, const QString& text, const QFont& font, const QColor& color, int x,
              int baseline, int wrapWidth);

// A font of the default family at the given size in pixels.
QFont defaultFont(int pixelSize);

// An unfilled rectangle whose pen of penSize pixels lies inside (x, y, w, h).
void drawOutline(QPainter& painter, int x, int y, int w, int h, const QColor& color, int penSize);
// The pixels drawOutline covers with the same arguments.
QRegion outlineRegion(int x, int y, int w, int h, int penSize);

} // namespace textdraw
