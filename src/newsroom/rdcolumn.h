#pragma once
#include <QString>

// One column definition of the rundown grid.
class RDColumn {
public:
    QString ColName;     // header text
    QString ColDBName;   // the rundown-item field the column shows; empty for none
    QString ColType;     // never filled
    int ColAlign = 0;    // handed to the grid column: -1, 0 or 1
    QString ColDefWidth; // width in pixels, as decimal text
    int colminwidth = 0;
};
