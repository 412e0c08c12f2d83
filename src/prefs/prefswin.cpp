// The window itself: its one instance, how it is built and loaded, OK and
// Cancel, and what every close does.
#include "prefs/prefswin.h"

#include "app/globals.h"
#include "prefs/prefscontrols.h"
#include "prompter/promptwin.h"
#include "prompter/promptwin2.h"
#include "prompter/promptwin3.h"
#include "widgets/fittext.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace {

QPointer<Prefswin> g_prefs;

} // namespace

Prefswin* Prefswin::instance() {
    if (!g_prefs)
        g_prefs = new Prefswin;
    return g_prefs;
}

bool Prefswin::exists() {
    return !g_prefs.isNull();
}

std::function<void()>& Prefswin::settingsApplied() {
    static std::function<void()> hook = [] {};
    return hook;
}

Prefswin::Prefswin() : QWidget(nullptr) {
    // Registered before loading, so the loading (and anything it calls)
    // finds this window through the getter.
    g_prefs = this;
    Layout();
    CreateControls();
    openControls();
    Event_Open();
    // A caption too wide for its control in this platform's font gets
    // smaller type instead of being cut off.
    fitCaptions(this);
    // Connected last: loading the form runs no handler.
    connectHandlers();
}

// The children outlive this class's members: their callbacks into the
// window must be gone before the children are torn down.
Prefswin::~Prefswin() {
    for (PositionField* field : Dis)
        field->KeyDown = nullptr, field->LostFocus = nullptr;
    for (PositionField* field : CDis)
        field->KeyDown = nullptr, field->LostFocus = nullptr;
    for (PreviewCanvas* canvas : monsetup_dis)
        canvas->Paint = nullptr;
    mydivbkcolorpk->MouseDown = nullptr;
    mydivtextcolorpk->MouseDown = nullptr;
    static_cast<MouseDownCheckBox*>(ClockOnOFF_CB)->MouseDown = nullptr;
    disconnect();
}

void Prefswin::Layout() {
    setWindowTitle(QStringLiteral("Preferences"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(kWidth, kHeight);
}

void Prefswin::Event_Open() {
    getprefs();
}

void Prefswin::PushButton1_Action() {
    setprefs();
}

void Prefswin::PushButton2_Action() {
    m_closing = true;
    close();
}

namespace {

bool isReturnPress(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// Both buttons carry the default flag; Return is answered by Cancel, which
// applies nothing typed, never by OK.
void Prefswin::answerReturn() {
    if (PushButton2->isEnabled())
        PushButton2->click();
}

void Prefswin::keyPressEvent(QKeyEvent* event) {
    if (isReturnPress(event)) {
        answerReturn();
        return;
    }
    QWidget::keyPressEvent(event);
}

// A default button that holds the focus answers Return itself: OK holds it
// after a click that OK refused, or from Tab.
bool Prefswin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PushButton1 && isReturnPress(event)) {
        answerReturn();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// A closed window is gone for the getter at once, and the widget with it.
void Prefswin::closeEvent(QCloseEvent* event) {
    m_closing = true;
    clearBorderHighlight();
    event->accept();
    if (g_prefs == this)
        g_prefs = nullptr;
    deleteLater();
}

// The highlight is only an aid while the field is placed: whatever closes
// the window takes it off every prompt field at once.
void Prefswin::clearBorderHighlight() {
    setBorderHighlight(false);
}

void Prefswin::setBorderHighlight(bool on) {
    Globals::showborder = on;
    if (PromptWin::exists())
        PromptWin::instance()->Canvas1->update();
    if (Promptwin2::exists() && Promptwin2::instance()->isVisible())
        Promptwin2::instance()->Canvas1->update();
    if (Promptwin3::exists() && Promptwin3::instance()->isVisible())
        Promptwin3::instance()->Canvas1->update();
}
