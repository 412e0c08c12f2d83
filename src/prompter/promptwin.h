#pragma once
// placeholder: the real main prompter window replaces this file at merge.
#include "app/basictypes.h"

#include <QImage>
#include <QLabel>
#include <QWidget>

// placeholder: a canvas that keeps its own drawing surface.
class PromptCanvas : public QWidget {
public:
    using QWidget::QWidget;
    QImage& surface();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage m_surface;
};

class PromptWin : public QWidget {
public:
    static PromptWin* instance();
    static bool exists();

    QWidget* Rectangle1 = nullptr;
    QWidget* curfile_dis = nullptr;
    QWidget* timefield = nullptr;
    PromptCanvas* Canvas1 = nullptr;
    PromptCanvas* readbar = nullptr;
    QLabel* barlabel = nullptr;
    int mymode = 0;
    int mymirror = 0;
    int myprompt = 0;

    void logit(const QString& text);
    void startrunning();

private:
    PromptWin();
};
