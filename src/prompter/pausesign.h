#pragma once
// The pause sign of the prompter windows: the display name of "Paused" in red
// Arial as tall as the sign, on a cleared sign.

class QColor;
class QPainter;
class QSize;

namespace pausesign {

// Clearing fills the sign with the window's background.
void paint(QPainter& painter, const QSize& size, const QColor& background);

// True while a run is paused: its scroll thread goes on, the text stands.
bool runPaused();
// Shows the sign of each prompter window exactly while the run is paused:
// the main window's always, a further window's while it is visible (a
// hidden one keeps its sign until it is shown again).
void showWhilePaused();

} // namespace pausesign
