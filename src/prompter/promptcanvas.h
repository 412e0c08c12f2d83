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

    // Puts rows of a script picture on the field (see FieldStrips::show);
    // they are shown from the next present on. The canvas keeps a shared
    // copy of the picture, not its pixels.
    void showStrip(const script::ScriptPicture& picture, const scroll::RowCopy& c, int width,
                   Color background);
    // Brings the strips shown since the last present to the screen at once.
    // What only moved is moved on screen, and only the rest is painted:
    // after a scroll step that is the newly uncovered rows. Returns false
    // when nothing changed, and then nothing is painted.
    bool present();
    // What the field shows on screen.
    const scroll::FieldStrips& strips() const { return m_shown; }

    // The part of the canvas that Paint draws over the strips; it is painted
    // again at every present. Without it Paint may draw anywhere, and every
    // present paints the whole canvas.
    std::function<QRegion()> OverlayRegion;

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
    // The part of the canvas that no sibling above it covers, where pixels
    // can be moved on screen without Qt painting the whole canvas again.
    QRect unobstructedRect() const;

    QImage m_surface;
    scroll::FieldStrips m_strips; // as the last showStrip left it
    scroll::FieldStrips m_shown;  // as the last present (and every paint) shows it
    const QImage* m_backdrop = nullptr;
    QPoint m_wheelRest;
};

// Turns Qt's wheel angles (120 to a notch, finer on touch pads) into whole
// notches, keeping the rest for the next turn.
QPoint takeWheelNotches(QPoint& rest, const QPoint& angleDelta);
