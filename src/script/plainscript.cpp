/*
 * Builds prompter text from a plain script; with dividers off and 10 dashes, " a\tb " becomes "a
 * b\n----------\n".
 */
#include "script/plainscript.h"

#include "script/prompttext.h"

namespace script {

QString convertPlainScript(const QString& text, bool useNameDividers, int dividerDashes) {
    QString out = useNameDividers
                      ? text
                      : text.trimmed() + platformLineEnd() + QString(dividerDashes, u'-') + platformLineEnd();
    out.replace(u'\t', QStringLiteral("     "));
    return out;
}

} // namespace script
