// The control window's life: its one instance, opening and closing, and the
// input it handles itself (keys, wheel, speed arrows, deactivation).
#include "control/controlwin.h"

#include "app/globals.h"
#include "app/pictures.h"
#include "control/answerretries.h"
#include "control/countingbox.h"
#include "control/keydown.h"
#include "newsroom/mysqlcommunityserver.h"
#include "platform/clock.h"
#include "platform/coop.h"
#include "prompter/promptwin.h"
#include "screens/ascreen.h"
#include "widgets/cgridsort.h"
#include "widgets/formcontrols.h"
#include "widgets/frameworkkeys.h"
#include "widgets/keypreview.h"
#include "widgets/label.h"
#include "widgets/listbox.h"
#include "widgets/popupmenu.h"
#include "widgets/windowgetter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QWheelEvent>

namespace {
WindowGetter<Controlwin> g_controlwin;
}

Controlwin* Controlwin::instance() {
    return g_controlwin.get([] { return new Controlwin; },
                            [](Controlwin& w) {
                                w.show();
                                w.Event_Open();
                            });
}

bool Controlwin::exists() {
    return g_controlwin.exists();
}

Controlwin::Controlwin() {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Controlwin"));
    Layout();
    CreateControls();
    AddMenuHandlers(this);
    // The controls' open events come once the whole form exists.
    choosedir_bt_Open();
    dirlist_Open();
    BevelButton1_Open();
    BevelButton5_Open();
    BevelButton6_Open();
    BevelButton8_Open();
    showday_Open();
    StaticText3_Open();
    StaticText4_Open();
    RDMpop_Open();
    BevelButton9_Open();
    syscntrl_cb_Open();
    rundown->openControl();
    // Every key typed while the window is active goes to the prompter key
    // map, whichever control has the focus; that control still gets it too.
    new KeyPreview(this, [this](QKeyEvent* event) {
        const QString key = frameworkKeyText(event);
        if (!key.isEmpty())
            Event_KeyDown(key);
    });
    // Until the operator clicks or tabs into a control, the window itself
    // holds the focus: no list counts as focused before then.
    setFocus(Qt::OtherFocusReason);
}

Controlwin::~Controlwin() {
    // The shared menu bar outlives the window.
    if (m_menuBar)
        m_menuBar->setParent(nullptr);
}

void Controlwin::Event_Open() {
    AsyncDragWindow::Event_Open();
    rundict = std::make_shared<Dictionary>();
    dirdict = std::make_shared<Dictionary>();
    arrow_p = std::make_shared<StyleGridPicture>(*arrowblack());
    redx_p = std::make_shared<StyleGridPicture>(*redx());
    arrowdwn_p = std::make_shared<StyleGridPicture>(*arrowdwn());
    rundown->Column(2).setCellFactoryID(1);
    initstyles();
    initcolumns();
    setcolumns();
    setWindowTitle(QStringLiteral("ZIRPrompter Control v%1.%2.%3")
                       .arg(ZIR_VERSION_MAJOR)
                       .arg(ZIR_VERSION_MINOR)
                       .arg(ZIR_VERSION_PATCH));
}

void Controlwin::Event_Close() {
    AsyncDragWindow::Event_Close();
    if (Globals::isdbconnected && Globals::nrs)
        Globals::nrs->Close();
}

bool Controlwin::Event_KeyDown(const QString& key) {
    Globals::mykeydown(key);
    return false;
}

bool Controlwin::Event_MouseWheel(int, int, int, int deltaY) {
    PromptWin::instance()->jump(deltaY * -150);
    return false;
}

void Controlwin::Event_Deactivate() {
    const auto& screens = Globals::myscreens;
    if (!screens.empty() && screens[0] && screens[0]->prompt == 2 && screens[0]->control == 1)
        hide();
    if (Globals::myrunning)
        return;
    // Lets a paused scroll thread and the folder watcher see a moving prompter
    // for a few ticks while the operator switches windows. A start or an
    // un-pause that comes in meanwhile holds: only the raise itself ends.
    Globals::myrunning.raiseBriefly();
    const auto& clock = platform::Clock::instance();
    const auto start = clock.ticks();
    while (clock.ticks() - start <= 3) {
        QCoreApplication::processEvents();
        platform::yieldNow();
    }
    Globals::myrunning.endBriefRaise();
}

void Controlwin::LittleArrows1_Up() {
    PromptWin::instance()->changescroll(int(Globals::myspeed + 1));
}

void Controlwin::LittleArrows1_Down() {
    PromptWin::instance()->changescroll(int(Globals::myspeed - 1));
}

void Controlwin::wheelEvent(QWheelEvent* event) {
    const QPoint at = event->position().toPoint();
    Event_MouseWheel(at.x(), at.y(), -event->angleDelta().x() / 120, frameworkWheelDeltaY(event));
    event->ignore();
}

// The deactivation handler runs the event loop for a few ticks. Run inside
// the window system's activation of another window, that loop could delete
// the very window being activated (a closed preferences window waiting for
// deletion) while Qt still uses it, so the handler runs just after.
void Controlwin::changeEvent(QEvent* event) {
    AsyncDragWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        QMetaObject::invokeMethod(
            this, [this] { Event_Deactivate(); }, Qt::QueuedConnection);
}

void Controlwin::resizeEvent(QResizeEvent* event) {
    AsyncDragWindow::resizeEvent(event);
    // The form is built 587 wide, but the operator only ever gets 582: the
    // width locks the first time the window system resizes the window.
    if (event->spontaneous() && !m_widthLocked) {
        m_widthLocked = true;
        setFixedWidth(kUserWidth);
    }
    layoutContent();
}
