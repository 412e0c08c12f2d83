#pragma once
#include "app/basictypes.h"

#include <QLabel>

// A static text whose colour is read and written as one RGB value, the way
// the run-state code sets the status line. Text is always shown as plain
// text: captions may come from outside (file names, the database).
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);

    Color TextColor() const { return m_color; }
    void setTextColor(Color color);

signals:
    // A mouse button went down on the label.
    void MouseDown(int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    Color m_color = 0x000000;
};
