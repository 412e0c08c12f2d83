#pragma once
// A canvas of a prompter window: an optional backdrop picture, a drawing
// surface of its own that the scroll thread draws into, and paint and wheel
// handlers that the window binds.

#include <QImage>
#include <QWidget>
#include <functional>

class PromptCanvas : public QWidget {
public:
    explicit PromptCanvas(QWidget* parent = nullptr);

    // The canvas's own drawing surface, made (black) at the canvas's size on
    // first use and again after the canvas changes size.
    QImage& surface();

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
    const QImage* m_backdrop = nullptr;
    QPoint m_wheelRest;
};

// Turns Qt's wheel angles (120 to a notch, finer on touch pads) into whole
// notches, keeping the rest for the next turn.
QPoint takeWheelNotches(QPoint& rest, const QPoint& angleDelta);
