#include "script/xmlerrordialog.h"

#include "platform/dialogs.h"

namespace script {

void showXmlErrorDialog(const XmlScriptError& error) {
    platform::DialogSpec spec;
    spec.title = QStringLiteral("Error Reading Script");
    spec.message = QStringLiteral("Error: Could not read file contents... XML error: ");
    spec.explanation = error.message + u' ' + error.line + QStringLiteral(" Node: ") + error.node;
    platform::Dialogs::instance().ask(spec);
}

} // namespace script
