// The placement decision alone: which window goes where, in which form and
// colours, for every shape of monitor set-up.
#include "screens/placementplan.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace screens;

namespace {

// The final return is reached only for a value outside the three enumerators.
QString name(PrompterWindow w) {
    switch (w) {
    case PrompterWindow::PromptWin:
        return "PromptWin";
    case PrompterWindow::Promptwin2:
        return "Promptwin2";
    case PrompterWindow::Promptwin3:
        return "Promptwin3";
    }
    return {};
}

// One line per step, so a table row reads like what happens on the screens.
QString describe(const PlacementStep& s) {
    using Kind = PlacementStep::Kind;
    // Gives the monitor index and top-left corner, for example "m1 1920,250".
    const QString at = QStringLiteral("m%1 %2,%3").arg(s.monitor).arg(s.topLeft.x()).arg(s.topLeft.y());
    switch (s.kind) {
    case Kind::PlacePrompter: {
        // Reveal::Show prints "show" and any other reveal prints "visible".
        QString line = QStringLiteral("%1 on %2 %3 mode%4 mirror%5")
                           .arg(name(s.window), at, s.reveal == Reveal::Show ? "show" : "visible")
                           .arg(s.mode)
                           .arg(s.mirror);
        // The flags are appended in a fixed order: fullscreen, then barlabel, then myprompt with
        // its prompt form.
        if (s.fullScreen)
            line += " fullscreen";
        if (s.colourBarLabel)
            line += " barlabel";
        if (s.setPromptForm)
            line += QStringLiteral(" myprompt%1").arg(s.prompt);
        return line;
    }
    case Kind::MoveControl:
        return "control to " + at;
    case Kind::Recolour:
        return "recolour " + name(s.window);
    case Kind::MatchSizeToPromptwin2:
        return "PromptWin size of Promptwin2";
    case Kind::BesideControl:
        return "PromptWin beside control";
    }
    return {};
}

// One monitor's settings; the zero defaults mean no prompter, no control window, mode 0 and no
// mirror.
struct Mon {
    int prompt = 0, control = 0, mode = 0, mirror = 0;
};

// A case has a label, the number of monitor areas handed to the planner, three descriptors and the
// expected step lines.
struct Case {
    const char* what;
    int monitors;
    std::array<Mon, 3> d;
    QStringList expected;
};

// Monitor areas: deliberately different sizes and tops, so a step that uses
// the wrong monitor shows in its coordinates.
const std::vector<QRect> kAreas = {QRect(0, 0, 1920, 1080), QRect(1920, 200, 1280, 720),
                                   QRect(3200, 100, 1024, 768), QRect(4224, 0, 800, 600)};

class PlacementPlan : public ::testing::TestWithParam<Case> {};

TEST_P(PlacementPlan, Steps) {
    const Case& c = GetParam();
    // Only the four placement fields are copied into each descriptor, and every ideal width is set
    // to 1024.
    Descriptors d;
    for (int i = 0; i < 3; ++i) {
        d[i].prompt = c.d[i].prompt;
        d[i].control = c.d[i].control;
        d[i].mode = c.d[i].mode;
        d[i].mirror = c.d[i].mirror;
        d[i].idealwidth = 1024;
    }
    QStringList got;
    // Only the first c.monitors areas reach the planner, from none at all up to all four.
    for (const auto& s : planPlacement(d, {kAreas.begin(), kAreas.begin() + c.monitors}))
        got << describe(s);
    EXPECT_EQ(got, c.expected) << c.what;
}

// In the expected lines, a window's position is nearly always its monitor's left edge with the top
// plus 50: monitor 1 at (1920,200) gives 1920,250. The one exception is the control window on
// monitor 2, which goes to 3200,130. A prompt form of 2 prints fullscreen. A single prompter
// window of form 1 prints barlabel. With one monitor or four, only monitor 0's settings produce
// steps. Each instance is named by its index.
INSTANTIATE_TEST_SUITE_P(
    Rules, PlacementPlan,
    ::testing::Values(
        Case{"one monitor, full-screen prompter",
             1,
             {Mon{2, 1, 1, 0}, Mon{}, Mon{}},
             {"PromptWin on m0 0,50 visible mode1 mirror0 fullscreen myprompt2", "control to m0 0,50"}},
        Case{"one monitor, prompter window colours the read-bar label",
             1,
             {Mon{1, 1, 0, 1}, Mon{}, Mon{}},
             {"PromptWin on m0 0,50 visible mode0 mirror1 barlabel myprompt1", "control to m0 0,50"}},
        Case{"one monitor, prompter only asked for monitor 1: nothing placed",
             1,
             {Mon{0, 0, 0, 0}, Mon{1, 0, 1, 0}, Mon{}},
             {}},
        Case{"one monitor, settings for three monitors: only the first is used",
             1,
             {Mon{1, 0, 1, 0}, Mon{2, 1, 0, 1}, Mon{2, 1, 0, 1}},
             {"PromptWin on m0 0,50 visible mode1 mirror0 barlabel myprompt1"}},
        Case{"two monitors, window beside control, full screen on monitor 1",
             2,
             {Mon{1, 1, 1, 0}, Mon{2, 0, 0, 1}, Mon{}},
             {"PromptWin on m0 0,50 visible mode1 mirror0 barlabel myprompt1", "control to m0 0,50",
              "PromptWin on m0 0,50 show mode1 mirror0 myprompt1",
              "Promptwin2 on m1 1920,250 show mode0 mirror1 fullscreen", "PromptWin size of Promptwin2",
              "PromptWin beside control"}},
        Case{"two monitors, both full screen: size matched, not moved beside control",
             2,
             {Mon{2, 1, 1, 0}, Mon{2, 0, 0, 0}, Mon{}},
             {"PromptWin on m0 0,50 visible mode1 mirror0 fullscreen myprompt2", "control to m0 0,50",
              "PromptWin on m0 0,50 show mode1 mirror0 fullscreen myprompt2",
              "Promptwin2 on m1 1920,250 show mode0 mirror0 fullscreen", "PromptWin size of Promptwin2"}},
        Case{"two monitors, prompter window on monitor 1 without control: size matched only",
             2,
             {Mon{1, 0, 1, 0}, Mon{2, 1, 0, 0}, Mon{}},
             {"PromptWin on m0 0,50 visible mode1 mirror0 barlabel myprompt1",
              "PromptWin on m0 0,50 show mode1 mirror0 myprompt1",
              "Promptwin2 on m1 1920,250 show mode0 mirror0 fullscreen", "PromptWin size of Promptwin2",
              "control to m1 1920,250"}},
        Case{"two monitors, everything on monitor 1",
             2,
             {Mon{0, 0, 0, 0}, Mon{1, 1, 1, 1}, Mon{}},
             {"PromptWin on m1 1920,250 visible mode1 mirror1", "control to m1 1920,250"}},
        Case{"two monitors, control asked on both: the second wins",
             2,
             {Mon{1, 1, 0, 0}, Mon{0, 1, 0, 0}, Mon{}},
             {"PromptWin on m0 0,50 visible mode0 mirror0 barlabel myprompt1", "control to m0 0,50",
              "control to m1 1920,250"}},
        Case{"two monitors, no prompter on monitor 1",
             2,
             {Mon{1, 1, 1, 0}, Mon{0, 0, 0, 0}, Mon{}},
             {"PromptWin on m0 0,50 visible mode1 mirror0 barlabel myprompt1", "control to m0 0,50"}},
        Case{"three monitors, full screen on monitor 2 with the control window",
             3,
             {Mon{0, 0, 0, 0}, Mon{0, 0, 0, 0}, Mon{2, 1, 1, 1}},
             {"PromptWin on m2 3200,150 visible mode1 mirror1 fullscreen", "control to m2 3200,130"}},
        Case{"three monitors, prompter on all three",
             3,
             {Mon{1, 1, 1, 0}, Mon{1, 0, 0, 1}, Mon{2, 0, 1, 1}},
             {"PromptWin on m0 0,50 visible mode1 mirror0 barlabel myprompt1", "control to m0 0,50",
              "Promptwin2 on m1 1920,250 show mode0 mirror1",
              "Promptwin3 on m2 3200,150 show mode1 mirror1 fullscreen", "recolour PromptWin"}},
        Case{"three monitors, prompters on 0 and 2: second window takes monitor 2's mirroring",
             3,
             {Mon{1, 1, 1, 0}, Mon{0, 0, 0, 0}, Mon{1, 0, 0, 1}},
             {"PromptWin on m0 0,50 visible mode1 mirror0 barlabel myprompt1", "control to m0 0,50",
              "Promptwin2 on m2 3200,150 visible mode0 mirror1", "recolour PromptWin"}},
        Case{"three monitors, prompters on 1 and 2 only",
             3,
             {Mon{0, 1, 0, 0}, Mon{2, 0, 1, 0}, Mon{1, 0, 0, 1}},
             {"control to m0 0,50", "PromptWin on m1 1920,250 show mode1 mirror0 fullscreen",
              "Promptwin2 on m2 3200,150 show mode0 mirror1"}},
        Case{"three monitors, nothing on monitor 2: monitor 1's prompter and control are not placed",
             3,
             {Mon{1, 0, 1, 0}, Mon{1, 1, 0, 0}, Mon{0, 1, 0, 0}},
             {"PromptWin on m0 0,50 visible mode1 mirror0 barlabel myprompt1"}},
        Case{"four monitors: only the first monitor's rules",
             4,
             {Mon{1, 1, 1, 0}, Mon{1, 0, 0, 0}, Mon{1, 0, 0, 0}},
             {"PromptWin on m0 0,50 visible mode1 mirror0 barlabel myprompt1", "control to m0 0,50"}},
        Case{"a colour mode of 2 is passed on as it stands",
             1,
             {Mon{1, 0, 2, 0}, Mon{}, Mon{}},
             {"PromptWin on m0 0,50 visible mode2 mirror0 barlabel myprompt1"}},
        Case{"a prompt form of 3 on monitor 0 counts as a prompter only where any value above 0 does",
             2,
             {Mon{3, 0, 1, 0}, Mon{1, 0, 0, 0}, Mon{}},
             {"PromptWin on m0 0,50 show mode1 mirror0 myprompt3",
              "Promptwin2 on m1 1920,250 show mode0 mirror0"}},
        Case{"no monitors at all: nothing to do", 0, {Mon{1, 1, 1, 0}, Mon{}, Mon{}}, {}}),
    [](const auto& info) { return std::to_string(info.index); });

} // namespace
