/*
 * Shows the operator a dialog whose explanation joins the error's message, line and node.
 */
#include "script/xmlerrordialog.h"

#include "platform/dialogs.h"

namespace script {

void showXmlErrorDialog(const XmlScriptError& error) {
    platform::DialogSpec dialog;
    dialog.title = QStringLiteral("Error Reading Script");
    dialog.message = QStringLiteral("Error: Could not read file contents... XML error: ");
    dialog.explanation = error.message + u' ' + error.line + QStringLiteral(" Node: ") + error.node;
    platform::Dialogs::instance().ask(dialog);
}

} // namespace script
