#pragma once
// The pause sign of the prompter windows: the display name of "Paused" in red
// Arial as tall as the sign, on a cleared sign.

class QColor;
class QPainter;
class QSize;

namespace pausesign {

// Clearing fills the sign with the window's background.
void paint(QPainter& painter, const QSize& size, const QColor& background);

} // namespace pausesign
