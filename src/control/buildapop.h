#pragma once

#include <QString>

class QComboBox;

namespace Globals {

// Fills a popup with the items of a comma list.
void buildapop(QComboBox* popup, const QString& list);

} // namespace Globals
