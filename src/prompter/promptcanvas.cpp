#include "prompter/promptcanvas.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWheelEvent>

PromptCanvas::PromptCanvas(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

QImage& PromptCanvas::surface() {
    if (m_surface.size() != size()) {
        m_surface = QImage(size(), QImage::Format_RGB32);
        m_surface.fill(Qt::black);
    }
    return m_surface;
}

void PromptCanvas::showStrip(const QImage& picture, const scroll::RowCopy& c, int width, Color background) {
    m_strips.show(picture, c, width, background, size());
}

void PromptCanvas::setBackdrop(const QImage* picture) {
    m_backdrop = picture;
    update();
}

void PromptCanvas::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRegion strips = m_strips.covered();
    // An opaque canvas has nothing under it: where neither its surface nor
    // a strip reaches (before the first drawing, after a resize) it shows
    // what Qt would have filled in, the window's background.
    if (testAttribute(Qt::WA_OpaquePaintEvent)) {
        const QWidget* window = parentWidget() ? parentWidget() : this;
        const QRegion uncovered = event->region() - QRegion(m_surface.rect()) - strips;
        for (const QRect& r : uncovered)
            p.fillRect(r, window->palette().window());
    }
    if (m_backdrop)
        p.drawImage(0, 0, *m_backdrop);
    if (!m_surface.isNull())
        p.drawImage(0, 0, m_surface);
    if (!strips.isEmpty())
        m_strips.paint(p, event->region());
    if (Paint)
        Paint(p);
}

void PromptCanvas::wheelEvent(QWheelEvent* event) {
    event->ignore();
    if (!MouseWheel)
        return;
    const QPoint notches = takeWheelNotches(m_wheelRest, event->angleDelta());
    if (notches.isNull())
        return;
    const QPoint at = event->position().toPoint();
    if (MouseWheel(at.x(), at.y(), notches.x(), notches.y()))
        event->accept();
}

QPoint takeWheelNotches(QPoint& rest, const QPoint& angleDelta) {
    rest += angleDelta;
    const QPoint notches(rest.x() / 120, rest.y() / 120);
    rest -= notches * 120;
    return notches;
}
