// placeholder
#pragma once
#include "app/asyncdragwindow.h"
#include "prompter/myclockcanvas.h"
#include "prompter/mynamecanvas.h"

#include <QLabel>
#include <QPointer>

class Promptwin2 : public AsyncDragWindow {
    Q_OBJECT
public:
    static Promptwin2* instance() {
        static QPointer<Promptwin2> one;
        if (!one) {
            one = new Promptwin2;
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
    Promptwin2() { setGeometry(40, 60, 620, 460); }
};
