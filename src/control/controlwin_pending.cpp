// Members of the control window for the database script source and the
// newsroom link, which are not built yet. They do nothing, so the folder
// modes run and the newsroom pages stay empty.
#include "control/controlwin.h"

// the database script source
void Controlwin::EdFilterPop_Change() {}
void Controlwin::domfolderlist() {}
void Controlwin::dosfolderlist() {}
void Controlwin::scandbfolder(const QString&, const QString&) {}
void Controlwin::GetEdLevels() {}

// the newsroom link
void Controlwin::RDMpop_Change() {}
void Controlwin::RDMpop_Open() {}
void Controlwin::rdspop_Change() {}
void Controlwin::rdpop_Change() {}
void Controlwin::dordsfolderlist() {}
void Controlwin::dordmfolderlist() {}
void Controlwin::scanrddbfolder(const QString&, const QString&) {}
void Controlwin::gonextnrsscript() {}
void Controlwin::gopreviousnrsscript() {}
void Controlwin::jumpnextnrsscript() {}
void Controlwin::jumppreviousnrsscript() {}
