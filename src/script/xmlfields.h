#pragma once
// Reading the fields of a newsroom XML script.

#include <QString>

class QDomNode;

namespace Globals {

bool isitxml(const QString& text);
QString findnodetotext(const QDomNode& node, const QString& text);

} // namespace Globals
