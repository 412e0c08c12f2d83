#include "program/placewindows.h"

#include "app/globals.h"
#include "control/controlwin.h"
#include "prompter/promptwin.h"
#include "prompter/promptwin2.h"
#include "prompter/promptwin3.h"

#include <QGuiApplication>
#include <QScreen>

namespace program {

using screens::PlacementStep;
using screens::PrompterWindow;
using screens::Reveal;

namespace {

void setBackColor(QWidget& w, const QColor& colour) {
    QPalette p = w.palette();
    p.setColor(QPalette::Window, colour);
    w.setPalette(p);
    w.setAutoFillBackground(true);
}

void setTextColor(QWidget& label, const QColor& colour) {
    QPalette p = label.palette();
    p.setColor(QPalette::WindowText, colour);
    label.setPalette(p);
}

// Background and speed display follow the colour mode the window holds now;
// an unknown mode leaves both as they are.
template <class W> void recolour(W& w) {
    if (w.mymode == 1) {
        setBackColor(w, Qt::white);
        w.speedfield->mode = 0;
    } else if (w.mymode == 0) {
        setBackColor(w, Qt::black);
        w.speedfield->mode = 1;
    }
}

void makeFullScreen(QWidget& w, int monitor) {
    const auto screens = QGuiApplication::screens();
    // Full screen fills the screen the window is on. The window is tied to
    // the monitor it was just moved to and given that monitor's area itself,
    // since without a window manager (kiosk set-ups) nobody else resizes it.
    if (monitor >= 0 && monitor < screens.size()) {
        QScreen* screen = screens.at(monitor);
        w.setScreen(screen);
        w.setGeometry(screen->geometry());
    }
    w.setWindowState(w.windowState() | Qt::WindowFullScreen);
}

// Qt drops full screen when a window is moved or resized; a window that was
// full screen stays so whatever later placements ask.
template <class Fn> void keepingFullScreen(QWidget& w, Fn&& change) {
    const bool wasFullScreen = w.isFullScreen();
    change();
    if (wasFullScreen && !w.isFullScreen())
        w.setWindowState(w.windowState() | Qt::WindowFullScreen);
}

template <class W> void placePrompter(W& w, const PlacementStep& s) {
    if (s.reveal == Reveal::Show) {
        w.show();
        w.raise();
    } else {
        w.setVisible(true);
    }
    // Full screen from an earlier run is kept, on the monitor now asked for.
    const bool wasFullScreen = w.isFullScreen();
    w.setLeft(s.topLeft.x());
    w.setTop(s.topLeft.y());
    w.mymode = s.mode;
    w.mymirror = s.mirror;
    w.curfile_dis->mirror = s.mirror;
    w.timefield->mirror = s.mirror;
    w.speedfield->mirror = s.mirror;
    recolour(w);
    if (s.fullScreen || wasFullScreen)
        makeFullScreen(w, s.monitor);
}

template <class Fn> void withPrompter(PrompterWindow which, Fn&& fn) {
    switch (which) {
    case PrompterWindow::PromptWin:
        fn(*PromptWin::instance());
        break;
    case PrompterWindow::Promptwin2:
        fn(*Promptwin2::instance());
        break;
    case PrompterWindow::Promptwin3:
        fn(*Promptwin3::instance());
        break;
    }
}

void applyStep(const PlacementStep& s) {
    using Kind = PlacementStep::Kind;
    switch (s.kind) {
    case Kind::PlacePrompter:
        withPrompter(s.window, [&](auto& w) { placePrompter(w, s); });
        if (s.window == PrompterWindow::PromptWin) {
            PromptWin& main = *PromptWin::instance();
            if (s.setPromptForm)
                main.myprompt = s.prompt;
            if (s.colourBarLabel && s.mode == 1)
                setTextColor(*main.barlabel, Qt::black);
            else if (s.colourBarLabel && s.mode == 0)
                setTextColor(*main.barlabel, Qt::white);
        }
        break;
    case Kind::MoveControl: {
        Controlwin& c = *Controlwin::instance();
        c.setLeft(s.topLeft.x());
        c.setTop(s.topLeft.y());
        break;
    }
    case Kind::Recolour:
        withPrompter(s.window, [](auto& w) { recolour(w); });
        break;
    case Kind::MatchSizeToPromptwin2: {
        PromptWin& main = *PromptWin::instance();
        const Promptwin2& second = *Promptwin2::instance();
        // The window system sizes a full-screen window later, so its size is
        // taken from the monitor it fills rather than from the window.
        const QSize size = second.isFullScreen() ? second.screen()->geometry().size() : second.size();
        keepingFullScreen(main, [&] {
            main.resize(size.width(), main.height());
            main.resize(main.width(), size.height());
        });
        break;
    }
    case Kind::BesideControl: {
        const Controlwin& c = *Controlwin::instance();
        PromptWin& main = *PromptWin::instance();
        keepingFullScreen(main, [&] { main.setLeft(c.Left() + c.width() + 10); });
        break;
    }
    }
}

} // namespace

void applyPlacement(const std::vector<PlacementStep>& plan) {
    for (const auto& step : plan)
        applyStep(step);
}

std::vector<QRect> monitorAreas() {
    std::vector<QRect> areas;
    for (const QScreen* s : QGuiApplication::screens())
        areas.push_back(s->geometry());
    return areas;
}

} // namespace program

namespace Globals {

void setupscreens() {
    screens::Descriptors d;
    for (std::size_t i = 0; i < d.size() && i < myscreens.size(); ++i)
        d[i] = *myscreens[i];
    program::applyPlacement(screens::planPlacement(d, program::monitorAreas()));
    PromptWin::instance()->applysettings();
    // A script made ready for the next hand-off was made for the settings
    // before: it is made ready again for these.
    if (mygoing && Controlwin::exists())
        Controlwin::instance()->preparenextscript();
}

} // namespace Globals
