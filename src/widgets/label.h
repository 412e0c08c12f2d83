#pragma once
#include "app/basictypes.h"

#include <QLabel>

// A static text whose colour is read and written as one RGB value, the way
// the run-state code sets the status line. Text is always shown as plain
// text: captions may come from outside (file names, the database). A text
// too wide for the label (a display name from the newsroom's dictionary) is
// shown whole in smaller type.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);

    Color TextColor() const { return m_color; }
    void setTextColor(Color color);

    // The font the text is shown in: the label's own, or a smaller one in
    // which the text fits.
    QFont shownFont() const;

signals:
    // A mouse button went down on the label.
    void MouseDown(int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Color m_color = 0x000000;
};
