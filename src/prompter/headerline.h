#pragma once
// A straight line between two points of its window, drawn one pixel wide.

#include <QColor>
#include <QWidget>

class HeaderLine : public QWidget {
public:
    HeaderLine(QWidget* window, int x1, int y1, int x2, int y2, QColor color);

    int X1() const { return m_x1; }
    int Y1() const { return m_y1; }
    int X2() const { return m_x2; }
    int Y2() const { return m_y2; }
    void setPoints(int x1, int y1, int x2, int y2);
    // The horizontal extent: moves the end point.
    int lineWidth() const { return m_x2 - m_x1; }
    void setLineWidth(int width) { setPoints(m_x1, m_y1, m_x1 + width, m_y2); }
    void setY1(int y1) { setPoints(m_x1, y1, m_x2, m_y2); }
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_x1, m_y1, m_x2, m_y2;
    QColor m_color;
};
