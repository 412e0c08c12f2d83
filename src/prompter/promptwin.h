// placeholder
#pragma once
#include "app/asyncdragwindow.h"
#include "prompter/myclockcanvas.h"
#include "prompter/mynamecanvas.h"

#include <QLabel>
#include <QPointer>

class PromptWin : public AsyncDragWindow {
    Q_OBJECT
public:
    static PromptWin* instance() {
        static QPointer<PromptWin> one;
        if (!one) {
            one = new PromptWin;
            one->show();
        }
        return one;
    }
    int mymode = 0;
    int mymirror = 0;
    int myprompt = 0;
    mynamecanvas* curfile_dis = new mynamecanvas(this);
    myclockcanvas* timefield = new myclockcanvas(this);
    mynamecanvas* speedfield = new mynamecanvas(this);
    QLabel* barlabel = new QLabel(this);

private:
    PromptWin() { setGeometry(40, 60, 620, 460); }
};
