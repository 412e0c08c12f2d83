// Members of the control window whose work belongs elsewhere; each is
// filled in where its work is built and then leaves this file.
#include "control/controlwin.h"

// filled in with the folder-source work
void Controlwin::choosedir_bt_Open() {}
void Controlwin::choosedir_bt_Action() {}
void Controlwin::refreshdir() {}
void Controlwin::setsystemdisplay() {}
void Controlwin::scanroot() {}
void Controlwin::scanday(const QString&) {}
void Controlwin::scanfolder(const FolderItem&) {}

// filled in with the folder-page handlers
bool Controlwin::rundownlist_CellBackgroundPaint(QPainter&, const QRect&, int, int) {
    return false;
}
bool Controlwin::rundownlist_KeyDown(const QString&) {
    return false;
}
void Controlwin::rundownlist_GotFocus() {}
bool Controlwin::rundownlist_MouseDown(int, int) {
    return false;
}
void Controlwin::rundownlist_Change() {}
void Controlwin::rundownlist_LostFocus() {}
void Controlwin::dirlist_Open() {}
bool Controlwin::dirlist_CellBackgroundPaint(QPainter&, const QRect&, int, int) {
    return false;
}
void Controlwin::dirlist_GotFocus() {}
void Controlwin::dirlist_DoubleClick() {}
bool Controlwin::dirlist_MouseDown(int, int) {
    return false;
}
void Controlwin::dirlist_Change() {}
void Controlwin::dirlist_LostFocus() {}
void Controlwin::BevelButton1_Open() {}
void Controlwin::BevelButton1_Action() {}
void Controlwin::BevelButton2_Action() {}
void Controlwin::BevelButton3_Action() {}
void Controlwin::shiftupbt_Action() {}
void Controlwin::BevelButton4_Action() {}
void Controlwin::BevelButton5_Open() {}
void Controlwin::BevelButton5_Action() {}
void Controlwin::BevelButton6_Open() {}
void Controlwin::BevelButton6_Action() {}
void Controlwin::BevelButton7_Action() {}
void Controlwin::BevelButton8_Open() {}
void Controlwin::BevelButton8_Action() {}
void Controlwin::BevelButton9_Open() {}
void Controlwin::BevelButton9_Action() {}
void Controlwin::PushButton1_Action() {}
void Controlwin::PushButton2_Action() {}

// filled in with the run-control work

// filled in with the script-window work

// filled in with the shared-folder controls
void Controlwin::showday_Open() {}
void Controlwin::showday_Change() {}
void Controlwin::showtime_Change() {}
void Controlwin::SwitchSys_bt_Action() {}

// filled in with the database script source
void Controlwin::EdFilterPop_Change() {}
void Controlwin::timepop_Change() {}
void Controlwin::Daypop_Change() {}
void Controlwin::domfolderlist() {}
void Controlwin::dosfolderlist() {}
void Controlwin::scandbfolder(const QString&, const QString&) {}
void Controlwin::GetEdLevels() {}

// filled in with the newsroom link
void Controlwin::RDMpop_Change() {}
void Controlwin::RDMpop_Open() {}
void Controlwin::rdspop_Change() {}
void Controlwin::rdpop_Change() {}
void Controlwin::relaysock_DataAvailable() {}
void Controlwin::relaysock_Connected() {}
void Controlwin::relaysock_Error() {}
void Controlwin::recon_Action() {}
void Controlwin::RelayTimer_Action() {}
void Controlwin::parserelay() {}
void Controlwin::docommand(const QString&) {}
void Controlwin::dordsfolderlist() {}
void Controlwin::dordmfolderlist() {}
void Controlwin::scanrddbfolder(const QString&, const QString&) {}
void Controlwin::refreshrd() {}
void Controlwin::initcolumns() {}
void Controlwin::sortall() {}
void Controlwin::dosetstate(int, const QString&) {}
void Controlwin::doautopage(int) {}
void Controlwin::initstyles() {}
void Controlwin::initrow(int) {}
void Controlwin::setcellstate(int, int, const QString&, bool) {}
void Controlwin::showcelltrigger(int, const QString&) {}
void Controlwin::doskip() {}
void Controlwin::setskip(bool) {}
void Controlwin::relay(const QString&) {}
void Controlwin::setcolumns() {}
void Controlwin::gonextnrsscript() {}
void Controlwin::refreshautopage() {}
void Controlwin::getroles() {}
void Controlwin::gopreviousnrsscript() {}
void Controlwin::jumpnextnrsscript() {}
void Controlwin::jumppreviousnrsscript() {}
