#pragma once
// placeholder: the real third prompter window replaces this file at merge.
#include "prompter/promptwin.h"

class Promptwin3 : public QWidget {
public:
    static Promptwin3* instance();
    PromptCanvas* Canvas1 = nullptr;
    int mymirror = 0;

private:
    Promptwin3();
};
