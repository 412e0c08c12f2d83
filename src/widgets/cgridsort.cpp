/*
 * Builds the sortable grid; openControl runs Event_Open, then emits ControlCreated.
 */
#include "widgets/cgridsort.h"

CGridSort::CGridSort(QWidget* parent) : StyleGrid(parent) {}

void CGridSort::openControl() {
    Event_Open();
    emit ControlCreated();
}
