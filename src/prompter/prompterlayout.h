#pragma once
// The parts that the three prompter windows share: black header bar, clock,
// name and speed canvases, prompt field, reading pointer, read bar and pause
// sign, each made at its place in the window.

#include <QRect>
#include <QString>

class QKeyEvent;
class QLabel;
class QWidget;
class PromptCanvas;
class myclockcanvas;
class mynamecanvas;

namespace prompterlayout {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// A document window without a maximise button, black, of the design size.
void applyWindowDesign(QWidget* window, const QString& title, bool minimiseBox);

QWidget* headerBar(QWidget* window, const QRect& geometry);
mynamecanvas* nameCanvas(QWidget* window, const QRect& geometry);
myclockcanvas* clockCanvas(QWidget* window, const QRect& geometry);
PromptCanvas* promptField(QWidget* window);
PromptCanvas* readingPointer(QWidget* window);
mynamecanvas* speedCanvas(QWidget* window);
PromptCanvas* readBar(QWidget* window);
QLabel* barLabel(QWidget* window);
PromptCanvas* pauseSign(QWidget* window);

// The key as the prompter key map takes it.
QString keyFrom(const QKeyEvent* event);

} // namespace prompterlayout
