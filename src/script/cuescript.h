#pragma once
#include <QString>

namespace script {

// The control-character cue format: running text with production cues
// embedded between STX ETX and the next STX. Each cue becomes a marker line.
QString convertCueScript(const QString& text, bool removeCRs, bool useNameDividers);

// The marker line for one cue of the given type and "|"-separated data.
QString cueMarkerLine(const QString& type, const QString& data);

} // namespace script
