// The scroll thread's view of the real prompter windows.
#include "control/windowscrollhost.h"

#include "control/controlwin.h"
#include "platform/clock.h"
#include "platform/coop.h"
#include "prompter/promptwin.h"
#include "prompter/promptwin2.h"
#include "prompter/promptwin3.h"
#include "prompter/scrollhost.h"
#include "prompter/scrollplan.h"

#include <QPointer>
#include <QScreen>
#include <array>

namespace scroll {
namespace {

struct WindowParts {
    QWidget* window = nullptr;
    PromptCanvas* field = nullptr;
    PromptCanvas* bar = nullptr;
    QLabel* label = nullptr;
    int mirror = 0;
};

// Reached through the getters on every call, so a further window is
// created (hidden) the first time a step asks for it.
WindowParts parts(int i) {
    if (i == 0) {
        PromptWin* w = PromptWin::instance();
        return {w, w->Canvas1, w->readbar, w->barlabel, w->mymirror};
    }
    if (i == 1) {
        Promptwin2* w = Promptwin2::instance();
        return {w, w->Canvas1, w->readbar, w->barlabel, w->mymirror};
    }
    Promptwin3* w = Promptwin3::instance();
    return {w, w->Canvas1, nullptr, nullptr, w->mymirror};
}

// Screens that do not know their rate (virtual ones, some drivers) report
// 0; they are taken for the usual 60 Hz.
std::int64_t refreshPeriodOf(QWidget* w) {
    const QScreen* screen = w->screen();
    const double hz = screen ? screen->refreshRate() : 0.0;
    return std::int64_t(1e6 / (hz > 1.0 ? hz : 60.0));
}

class WindowScrollHost : public ScrollHost {
public:
    QSize fieldSize() override { return PromptWin::instance()->Canvas1->size(); }

    bool fieldVisible(int i) override { return parts(i).window->isVisible(); }

    void showStrip(int i, const script::ScriptPicture& picture, const RowCopy& c, int width,
                   Color background) override {
        parts(i).field->showStrip(picture, c, width, background);
    }

    bool mirrored(int i) override { return parts(i).mirror == 1; }

    void presentField(int i) override {
        // The window may be closed (and delete itself) while this waits for
        // the refresh: only the guarded field is used after the wait. A
        // field that went leaves its strip unshown; the next step draws
        // into the window that takes its place.
        const QPointer<PromptCanvas> field = parts(i).field;
        const std::int64_t now = platform::Clock::instance().microseconds();
        const std::int64_t slot = m_pacers[i].nextSlot(now, refreshPeriodOf(field->window()));
        if (slot > now)
            platform::sleepUntilMicros(slot);
        if (!field)
            return;
        // A present that changes nothing on screen takes no refresh slot.
        if (field->present())
            m_pacers[i].presented(slot);
    }

    std::int64_t refreshPeriodMicros() override { return refreshPeriodOf(parts(0).window); }

    QImage* readBar(int i) override {
        if (i > 1)
            return nullptr;
        WindowParts p = parts(i);
        if (i == 1 && !p.window->isVisible())
            return nullptr;
        return &p.bar->surface();
    }

    void setBarLabel(int i, const QString& text) override { parts(i).label->setText(text); }

    void presentBar(int i) override {
        WindowParts p = parts(i);
        p.bar->repaint();
        p.label->repaint();
    }

    void logit(const QString& text) override { PromptWin::instance()->logit(text); }
    void gonextscript() override { Controlwin::instance()->gonextscript(); }
    void gonextnrsscript() override { Controlwin::instance()->gonextnrsscript(); }
    // Without a control window there is no order to look ahead in.
    void prepareNext() override {
        if (Controlwin::exists())
            Controlwin::instance()->preparenextscript();
    }

private:
    std::array<FramePacer, kWindows> m_pacers;
};

} // namespace

ScrollHost& windowScrollHost() {
    static WindowScrollHost windows;
    return windows;
}

} // namespace scroll
