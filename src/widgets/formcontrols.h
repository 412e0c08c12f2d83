#pragma once
#include "app/basictypes.h"

#include <QFont>
#include <QFrame>
#include <QPushButton>
#include <QStackedWidget>

// Small control kinds of the control window's form that Qt has no exact
// counterpart for.

// A push button with a small bevel that never takes the keyboard focus, so a
// click leaves the focus where it was. Its caption is never cut off: it uses
// the whole face, and one too wide for it is fitted (fitCaption).
class BevelButton : public QPushButton {
    Q_OBJECT
public:
    explicit BevelButton(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A caption as it fits a face: on one line when it can; else broken at
// blanks into lines, as many as the face is high enough for; else in smaller
// type, down to a size still readable.
struct FittedCaption {
    QFont font;
    QString text; // lines joined by '\n'
};
FittedCaption fitCaption(const QString& caption, const QFont& font, const QSize& face);

// A horizontal rule.
class Separator : public QFrame {
    Q_OBJECT
public:
    explicit Separator(QWidget* parent = nullptr);
};

// Pages of controls, one shown at a time. Value is the 0-based current page.
class PagePanel : public QStackedWidget {
    Q_OBJECT
public:
    PagePanel(int pages, QWidget* parent = nullptr);
    int Value() const { return currentIndex(); }
    void setValue(int page) { setCurrentIndex(page); }
    QWidget* page(int index) const { return widget(index); }
};

// A filled rectangle with a one-pixel border: the relay lamp.
class RectangleShape : public QWidget {
    Q_OBJECT
public:
    explicit RectangleShape(QWidget* parent = nullptr);
    Color FillColor() const { return m_fill; }
    void setFillColor(Color color);
    Color BorderColor() const { return m_border; }
    void setBorderColor(Color color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Color m_fill = 0xFFFFFF;
    Color m_border = 0x000000;
};

// A pair of small up and down arrows that never take the keyboard focus.
class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget* parent = nullptr);
    QPushButton* upButton() const { return m_up; }
    QPushButton* downButton() const { return m_down; }

signals:
    void Up();
    void Down();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* m_up;
    QPushButton* m_down;
};
