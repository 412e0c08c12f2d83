// Members of the control window for the relay link and rundown navigation,
// which are not built yet. They do nothing, so the folder modes run and a
// newsroom rundown is shown but not played.
#include "control/controlwin.h"

// the newsroom link
void Controlwin::relaysock_DataAvailable() {}
void Controlwin::relaysock_Connected() {}
void Controlwin::relaysock_Error() {}
void Controlwin::recon_Action() {}
void Controlwin::RelayTimer_Action() {}
void Controlwin::parserelay() {}
void Controlwin::docommand(const QString&) {}
void Controlwin::showcelltrigger(int, const QString&) {}
void Controlwin::doskip() {}
void Controlwin::setskip(bool) {}
void Controlwin::relay(const QString&) {}
void Controlwin::gopreviousnrsscript() {}
