#pragma once
// A canvas of a prompter window: an optional backdrop picture, a drawing
// surface of its own, the strips of script the scroll thread puts on it, and
// paint and wheel handlers that the window binds.

#include "prompter/fieldstrips.h"

#include <QImage>
#include <QWidget>
#include <functional>

class PromptCanvas : public QWidget {
public:
    explicit PromptCanvas(QWidget* parent = nullptr);

    // The canvas's own drawing surface, made (black) at the canvas's size on
    // first use and again after the canvas changes size.
    QImage& surface();

    // Shows rows of a script picture (see FieldStrips::show) from the next
    // paint on; the canvas keeps a shared copy of the picture, not its pixels.
    void showStrip(const QImage& picture, const scroll::RowCopy& c, int width, Color background);
    const scroll::FieldStrips& strips() const { return m_strips; }

    // Drawn under everything else; nullptr for none.
    void setBackdrop(const QImage* picture);
    const QImage* backdrop() const { return m_backdrop; }

    // Runs at each paint, after the backdrop and the surface.
    std::function<void(QPainter&)> Paint;
    // Wheel turns in whole notches; returning false leaves the turn to the
    // window. Without a handler the window gets every turn.
    std::function<bool(int x, int y, int deltaX, int deltaY)> MouseWheel;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QImage m_surface;
    scroll::FieldStrips m_strips;
    const QImage* m_backdrop = nullptr;
    QPoint m_wheelRest;
};

// Turns Qt's wheel angles (120 to a notch, finer on touch pads) into whole
// notches, keeping the rest for the next turn.
QPoint takeWheelNotches(QPoint& rest, const QPoint& angleDelta);
