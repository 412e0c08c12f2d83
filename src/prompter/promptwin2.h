#pragma once
// placeholder: the real second prompter window replaces this file at merge.
#include "prompter/promptwin.h"

class Promptwin2 : public QWidget {
public:
    static Promptwin2* instance();
    PromptCanvas* Canvas1 = nullptr;
    PromptCanvas* readbar = nullptr;
    QLabel* barlabel = nullptr;
    int mymirror = 0;

private:
    Promptwin2();
};
