#pragma once
// The small picture of what a monitor will show, as the monitor panel draws
// it: a page of sample text in the monitor's colours, mirrored when the
// monitor is, the size of a prompter window or of the whole monitor.

#include <QImage>

class ascreen;

namespace prefs {

// The prompter picture for a canvas of the given size; null when the
// monitor shows no prompter.
QImage monitorPicture(const ascreen& monitor, int width, int height);

// Where the prompter picture goes on the canvas.
QPoint monitorPictureAt(const ascreen& monitor);

} // namespace prefs
