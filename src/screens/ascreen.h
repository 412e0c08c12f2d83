#pragma once
// placeholder: the monitor descriptor comes with the monitor set-up work.

class ascreen {
public:
    int screen = 0;
    int mode = 0;
    int mirror = 0;
    int prompt = 0;
    int control = 0;
    int idealheight = 0;
    int idealwidth = 0;
    int idealdepth = 0;
};
