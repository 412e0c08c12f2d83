/*
 * Paints the pause sign by filling it with the background and then drawing the display name of
 * "Paused" in red.
 */
#include "prompter/pausesign.h"

#include "app/globals.h"
#include "prompter/textdraw.h"

#include <QPainter>

namespace pausesign {

void paint(QPainter& painter, const QSize& size, const QColor& background) {
    painter.fillRect(QRect(QPoint(0, 0), size), background);
    QFont font(QStringLiteral("Arial"));
    // At least one pixel, so a sign with no height still gets a valid font size.
    font.setPixelSize(std::max(1, size.height()));
    // The baseline sits ten pixels below the middle.
    textdraw::drawText(painter, Globals::getname(QStringLiteral("Paused")), font, QColor(255, 0, 0), 0,
                       size.height() / 2 + 10, 0);
}

} // namespace pausesign
