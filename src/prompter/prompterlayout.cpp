/*
 * Builds the pieces of a prompter window as children of the window passed in, each at a fixed
 * place in the 640 by 480 design. Qt's parent owns and deletes each piece. These functions only
 * create, place and style; anchoring and handlers are left to the caller. The black fills come
 * from the palette's Window colour together with auto fill, which Qt paints only when that flag is
 * on. speedCanvas goes through nameCanvas, so a change to a shared helper reaches every window
 * that builds with it.
 */
#include "prompter/prompterlayout.h"

#include "app/pictures.h"
#include "prompter/keymap.h"
#include "prompter/myclockcanvas.h"
#include "prompter/mynamecanvas.h"
#include "prompter/promptcanvas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

namespace prompterlayout {

// CustomizeWindowHint makes Qt show only the hints listed, so there is never a maximise button,
// and there is a minimise button only when minimiseBox is true.
void applyWindowDesign(QWidget* window, const QString& title, bool minimiseBox) {
    Qt::WindowFlags flags =
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (minimiseBox)
        flags |= Qt::WindowMinimizeButtonHint;
    window->setWindowFlags(flags);
    window->setWindowTitle(title);
    window->resize(kWidth, kHeight);
    // Resizing is kept between 64 and 32000 pixels each way.
    window->setMinimumSize(64, 64);
    window->setMaximumSize(32000, 32000);
    // With auto fill on, Qt paints the Window colour wherever no child covers the window, so the
    // bare window is black.
    QPalette p = window->palette();
    p.setColor(QPalette::Window, Qt::black);
    window->setPalette(p);
    window->setAutoFillBackground(true);
}

QWidget* headerBar(QWidget* window, const QRect& geometry) {
    auto* bar = new QWidget(window);
    QPalette p = bar->palette();
    p.setColor(QPalette::Window, Qt::black);
    bar->setPalette(p);
    bar->setAutoFillBackground(true);
    bar->setGeometry(geometry);
    return bar;
}

mynamecanvas* nameCanvas(QWidget* window, const QRect& geometry) {
    auto* canvas = new mynamecanvas(window);
    canvas->setGeometry(geometry);
    return canvas;
}

myclockcanvas* clockCanvas(QWidget* window, const QRect& geometry) {
    auto* canvas = new myclockcanvas(window);
    canvas->setGeometry(geometry);
    return canvas;
}

PromptCanvas* promptField(QWidget* window) {
    auto* field = new PromptCanvas(window);
    // Its surface covers it whole, so Qt need not fill the window's
    // background under it first: at full-screen sizes that fill costs as
    // much as the scroll step's own copy.
    field->setAttribute(Qt::WA_OpaquePaintEvent);
    // The field sits below the 46-pixel header bar and ends at x 560, which leaves the right-hand
    // column for the pointer at 565, the speed canvas at 564 and the read bar at 568.
    field->setGeometry(20, 50, 540, 430);
    return field;
}

PromptCanvas* readingPointer(QWidget* window) {
    auto* pointer = new PromptCanvas(window);
    // The canvas draws only this backdrop picture; nothing here sets a Paint handler for it.
    pointer->setBackdrop(arrowyel());
    pointer->setGeometry(565, 145, 40, 76);
    return pointer;
}

mynamecanvas* speedCanvas(QWidget* window) {
    return nameCanvas(window, QRect(564, 50, 41, 47));
}

PromptCanvas* readBar(QWidget* window) {
    auto* bar = new PromptCanvas(window);
    bar->setGeometry(568, 251, 37, 185);
    return bar;
}

// The label sits just above the read bar (219 plus 20 ends before 251), shows plain centred black
// text, and cannot be selected.
QLabel* barLabel(QWidget* window) {
    auto* label = new QLabel(window);
    label->setGeometry(568, 219, 38, 20);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    QFont font = QApplication::font();
    font.setPointSize(12);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(p);
    label->setAutoFillBackground(true);
    return label;
}

// The sign lies over the clock's place in the header. It is made hidden and disabled, so it takes
// no mouse input until the window shows it.
PromptCanvas* pauseSign(QWidget* window) {
    auto* sign = new PromptCanvas(window);
    sign->setGeometry(26, 5, 170, 36);
    sign->hide();
    sign->setEnabled(false);
    return sign;
}

// The key code and the typed text are both passed on, so that keymap::keyText can use either one.
QString keyFrom(const QKeyEvent* event) {
    return keymap::keyText(event->key(), event->text());
}

} // namespace prompterlayout
