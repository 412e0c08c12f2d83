#pragma once
// The speed table a calibration run measured, shown in the preferences
// window's speed list; a calibration reaches it through prompter::hooks().

namespace Globals {

// Rebuilds the speed lists from a calibrated delay and shows them in the
// preferences window's speed list.
void buildspeedtable(int calibrateddelay);

} // namespace Globals
