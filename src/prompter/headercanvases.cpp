// The clock and name canvases: both draw their text into their own picture
// when told and only copy that picture when painted.
#include "app/globals.h"
#include "prompter/myclockcanvas.h"
#include "prompter/mynamecanvas.h"
#include "prompter/textdraw.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {

// The picture is made once, at the canvas's size then; later resizes of the
// canvas leave it as it is.
bool makePicture(QImage& picture, const QSize& size) {
    if (picture.isNull() && !size.isEmpty())
        picture = QImage(size, QImage::Format_RGB32);
    return !picture.isNull();
}

void drawInto(QImage& picture, const QSize& canvas, const QString& text, const QFont& font, int baseline,
              bool whiteOnBlack, int mirror) {
    {
        QPainter p(&picture);
        p.fillRect(QRect(QPoint(0, 0), canvas), whiteOnBlack ? Qt::black : Qt::white);
        textdraw::drawText(p, text, font, whiteOnBlack ? Qt::white : Qt::black, 0, baseline, canvas.width());
    }
    if (mirror == 1)
        picture = picture.mirrored(true, false);
}

void paintPicture(QWidget* canvas, const QImage& picture) {
    if (picture.isNull())
        return;
    QPainter p(canvas);
    p.drawImage(0, 0, picture);
}

} // namespace

myclockcanvas::myclockcanvas(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void myclockcanvas::update(const QString& text) {
    m_text = text;
    m_drawn = true;
    if (makePicture(clockpict, size()))
        drawInto(clockpict, size(), text, textdraw::defaultFont(32), 32, mode == 0, mirror);
    QWidget::update();
}

void myclockcanvas::redraw() {
    if (m_drawn)
        update(m_text);
}

void myclockcanvas::paintEvent(QPaintEvent*) {
    paintPicture(this, clockpict);
}

mynamecanvas::mynamecanvas(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void mynamecanvas::update(const QString& name, const QString& page) {
    m_name = name;
    m_page = page;
    m_drawn = true;
    const QString text = Globals::showblockpage ? page + QLatin1Char(':') + name : name;
    if (makePicture(namepict, size())) {
        // The name line sits at 30, but never so low that the picture cuts
        // off the descenders of g, p or y: in a low canvas it moves up.
        const QFont font = textdraw::defaultFont(24);
        const int baseline = std::min(30, namepict.height() - QFontMetrics(font).descent());
        drawInto(namepict, size(), text, font, baseline, mode != 0, mirror);
    }
    QWidget::update();
}

void mynamecanvas::redraw() {
    if (m_drawn)
        update(m_name, m_page);
}

void mynamecanvas::paintEvent(QPaintEvent*) {
    paintPicture(this, namepict);
}
