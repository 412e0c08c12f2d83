#include "prompter/promptcanvas.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWheelEvent>
#include <cstdlib>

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

void PromptCanvas::showStrip(const script::ScriptPicture& picture, const scroll::RowCopy& c, int width,
                             Color background) {
    m_strips.show(picture, c, width, background, size());
}

namespace {

// Rows ahead of the field's edges that are kept ready: a few steps' worth at
// any speed.
constexpr int kRowsAhead = 64;

} // namespace

bool PromptCanvas::present() {
    const scroll::FieldStrips::Reuse reuse = m_strips.reuseFrom(m_shown);
    if (reuse.same)
        return false;
    m_shown = m_strips;
    const bool overlayKnown = bool(OverlayRegion) || !Paint;
    const QRegion overlay = OverlayRegion ? OverlayRegion() : QRegion();
    QRegion kept;
    if (overlayKnown && reuse.move == 0) {
        kept = reuse.kept - overlay;
    } else if (overlayKnown) {
        const QRect movable = unobstructedRect();
        if (movable.height() > std::abs(reuse.move)) {
            kept = reuse.kept & movable & movable.translated(0, -reuse.move);
            kept -= overlay;
            kept -= overlay.translated(0, -reuse.move);
            if (!kept.isEmpty())
                scroll(0, -reuse.move, movable);
        }
    }
    repaint(QRegion(rect()) - kept);
    // The rows the next steps uncover are drawn now, while the step waits
    // for its next refresh, rather than when they are due on screen.
    if (reuse.move != 0)
        m_shown.prepareAhead(reuse.move > 0 ? kRowsAhead : -kRowsAhead);
    return true;
}

QRect PromptCanvas::unobstructedRect() const {
    QRect free = rect();
    const QWidget* parent = parentWidget();
    if (!parent)
        return free;
    const QObjectList& siblings = parent->children();
    const qsizetype self = siblings.indexOf(const_cast<PromptCanvas*>(this));
    // Children later in the list lie above this one; a visible one over the
    // canvas would make Qt paint the whole canvas instead of moving pixels,
    // so the moved part stops short of it.
    for (qsizetype i = self + 1; i < siblings.size(); ++i) {
        const auto* w = qobject_cast<const QWidget*>(siblings.at(i));
        if (!w || !w->isVisible() || w->isWindow())
            continue;
        const QRect over = w->geometry().translated(-pos()) & free;
        if (over.isEmpty())
            continue;
        const QPoint centre = free.center();
        if (over.left() > centre.x())
            free.setRight(over.left() - 1);
        else if (over.right() < centre.x())
            free.setLeft(over.right() + 1);
        else if (over.top() > centre.y())
            free.setBottom(over.top() - 1);
        else if (over.bottom() < centre.y())
            free.setTop(over.bottom() + 1);
        else
            return {};
    }
    return free;
}

void PromptCanvas::setBackdrop(const QImage* picture) {
    m_backdrop = picture;
    update();
}

void PromptCanvas::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRegion strips = m_shown.covered();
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
        m_shown.paint(p, event->region());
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
