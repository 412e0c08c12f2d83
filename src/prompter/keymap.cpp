/*
 * Turns one-character keys into prompter actions, and turns Qt key codes into those characters.
 */
#include "prompter/keymap.h"
#include "app/systemtype.h"

#include <Qt>

namespace keymap {

namespace {

bool isNewsroomSystem(const QString& systemType) {
    return systemtypes::isNewsroom(systemtypes::parse(systemType));
}

KeyResult setStep(int step) {
    return {Action::SetStep, step};
}

} // namespace

KeyResult lookup(const QString& key, int currentStep, bool zeroIsPause, const QString& systemType) {
    // Empty or longer texts do nothing.
    if (key.size() != 1)
        return {};
    const QChar c = key[0];
    // Up slows down by one step, the same as '-'.
    if (c == kUpArrow)
        return setStep(currentStep - 1);
    if (c == kEscape)
        return {Action::ShowControl};
    if (c == kEnter)
        return {Action::Top};
    // The system type decides whether '*' moves to the next newsroom script or the next plain
    // script.
    if (c == QLatin1Char('*'))
        return {isNewsroomSystem(systemType) ? Action::NextNrsScript : Action::NextScript};
    if (c == QLatin1Char('/'))
        return {};
    // Steps are not limited here: at step 9, '+' gives 10.
    if (c == kDownArrow || c == QLatin1Char('+'))
        return setStep(currentStep + 1);
    if (c == QLatin1Char('-'))
        return setStep(currentStep - 1);
    // A digit sets its step directly, so '7' gives step 7.
    if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
        return setStep(c.digitValue());
    // Whether 0 pauses or stops the scroll at step 0 depends on the caller's setting.
    if (c == QLatin1Char('0'))
        return zeroIsPause ? KeyResult{Action::FlipPause} : setStep(0);
    // Shift with 1 to 7 on a US keyboard: the same steps backwards.
    static const QString reverse = QStringLiteral("!@#$%^&");
    // The position in the string gives the backward step, so '!' at index 0 gives -1 and '&' at
    // index 6 gives -7.
    if (const qsizetype i = reverse.indexOf(c); i >= 0)
        return setStep(-int(i) - 1);
    if (c == QLatin1Char(' '))
        return {Action::FlipPause};
    return {};
}

QString keyText(int qtKey, const QString& text) {
    // Any other key passes on the text it typed.
    switch (qtKey) {
    case Qt::Key_Up:
        return QString(kUpArrow);
    case Qt::Key_Down:
        return QString(kDownArrow);
    case Qt::Key_Left:
        return QString(kLeftArrow);
    case Qt::Key_Right:
        return QString(kRightArrow);
    case Qt::Key_Escape:
        return QString(kEscape);
    case Qt::Key_Enter: // the keypad's Enter, unlike Return
        return QString(kEnter);
    case Qt::Key_Return:
        return QString(kReturn);
    default:
        return text;
    }
}

} // namespace keymap
