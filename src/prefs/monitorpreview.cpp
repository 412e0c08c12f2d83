#include "prefs/monitorpreview.h"

#include "screens/ascreen.h"

#include <QFont>
#include <QPainter>

namespace prefs {

namespace {

const char* const kSample =
    "Good evening and welcome to the late news. Tonight the city council met to decide the future of the old "
    "harbour bridge, and after three hours of debate the members voted to repair it rather than build a new "
    "one.";

} // namespace

// Draws sample text in the monitor's colours onto an image, either the full canvas size or a
// smaller window size, and mirrors it horizontally when the monitor mirrors. It returns a null
// image for any prompt value other than 1 or 2, or when the size comes out empty. For example, a
// 70×50 canvas with prompt 1 gives a size below zero and so no picture.
QImage monitorPicture(const ascreen& monitor, int width, int height) {
    if (monitor.prompt != 1 && monitor.prompt != 2)
        return {};
    // Prompt 1 is inset: 80 and 60 pixels smaller, and placed at (20, 20) by monitorPictureAt.
    const QSize size = monitor.prompt == 2 ? QSize(width, height) : QSize(width - 80, height - 60);
    if (size.isEmpty())
        return {};
    QImage picture(size, QImage::Format_RGB32);
    // Mode 0 is white on black; every other mode is black on white.
    const QColor back = monitor.mode == 0 ? QColor(0, 0, 0) : QColor(255, 255, 255);
    const QColor text = monitor.mode == 0 ? QColor(255, 255, 255) : QColor(0, 0, 0);
    picture.fill(back);
    {
        QPainter p(&picture);
        p.setPen(QColor(0x7F, 0x7F, 0x7F));
        p.drawRect(0, 0, size.width() - 1, size.height() - 1);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(14);
        p.setFont(font);
        p.setPen(text);
        // First baseline at y 15: the line box starts one ascent above it.
        const int top = 15 - p.fontMetrics().ascent();
        p.drawText(QRect(5, top, size.width() - 10, size.height() - top), Qt::TextWordWrap | Qt::AlignLeft,
                   QString::fromLatin1(kSample));
    }
    if (monitor.mirror == 1)
        picture = picture.mirrored(true, false);
    return picture;
}

QPoint monitorPictureAt(const ascreen& monitor) {
    return monitor.prompt == 2 ? QPoint(0, 0) : QPoint(20, 20);
}

} // namespace prefs
