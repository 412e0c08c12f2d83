#pragma once
#include "script/xmlscript.h"

namespace script {

// Tells the operator that a script's XML could not be read.
void showXmlErrorDialog(const XmlScriptError& error);

} // namespace script
