#pragma once
// The small control kinds of the preferences form that Qt has no exact
// match for: a colour swatch, a digit field that reports keys and lost focus,
// and a check box that reports the press before the click, and a canvas
// painted by its window.

#include "app/basictypes.h"
#include "widgets/formcontrols.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QWidget>
#include <functional>

// Shows one colour as a filled rectangle; pickcolor lets the operator change
// it through the system colour chooser.
class KDcolorPicker : public QWidget {
public:
    explicit KDcolorPicker(QWidget* parent = nullptr);

    Color mycolor = 0xFFFFFF;
    Color getcolor() const { return mycolor; }
    // Sets the colour and repaints, even when it is unchanged.
    void setcolor(Color c);
    // Shows the colour chooser starting from the current colour; the colour
    // changes only when the operator confirms.
    void pickcolor(const QString& prompt);

    // Runs at each mouse press; true takes the press.
    std::function<bool(int x, int y)> MouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

// A text field whose window sees every typed key first (true keeps the key
// out of the field) and hears when the field loses the focus. The keys that
// move the cursor or select (Home, End, the arrows, Ctrl+A), Delete and
// Return reach the field without being shown: they type nothing, and the
// window's filter is about what is typed.
class PositionField : public QLineEdit {
public:
    explicit PositionField(QWidget* parent = nullptr) : QLineEdit(parent) {}
    std::function<bool(const QString& key)> KeyDown;
    std::function<void()> LostFocus;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// A check box whose window sees a mouse press before the click changes the
// box; true takes the press. A toggle from the keyboard (Space) is shown to
// the window the same way, at (-1, -1), just before it changes the box, so
// that the box and what the window keeps by it never part.
class MouseDownCheckBox : public QCheckBox {
public:
    explicit MouseDownCheckBox(QWidget* parent = nullptr) : QCheckBox(parent) {}
    std::function<bool(int x, int y)> MouseDown;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void nextCheckState() override;

private:
    // Set from a press shown to the window until the click it starts.
    bool m_pressShown = false;
};

// A canvas whose window paints it.
class PreviewCanvas : public QWidget {
public:
    explicit PreviewCanvas(QWidget* parent = nullptr) : QWidget(parent) {}
    std::function<void(QPainter&)> Paint;

protected:
    void paintEvent(QPaintEvent* event) override;
};
