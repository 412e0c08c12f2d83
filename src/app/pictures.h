#pragma once
// The program's fixed pictures, compiled in as resources. Each getter loads
// its picture once and hands every caller the same one; nullptr when it
// cannot be loaded.

#include <QImage>

const QImage* MacOSX_Universal_60px();
const QImage* splashimage();
const QImage* arrowyel();
const QImage* arrowblack();
const QImage* arrowdwn();
const QImage* redx();
const QImage* smcontrol();
