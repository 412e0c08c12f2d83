// placeholder
#pragma once
#include <QWidget>

class AsyncDragWindow : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    int Left() const { return geometry().left(); }
    int Top() const { return geometry().top(); }
    // Records the requested edge before moving. The move keeps the other coordinate as it is.
    void setLeft(int value) {
        lastLeft = value;
        move(value, y());
    }
    void setTop(int value) {
        lastTop = value;
        move(x(), value);
    }

private:
    // Position last set through setLeft or setTop. It stays 0 until one of them is called.
    int lastLeft = 0;
    int lastTop = 0;
};
