/*
 * Turns the three monitor descriptors and the monitor rectangles into an ordered list of placement
 * steps, without touching any window. Planner collects the steps: place fills a PlacePrompter step
 * from monitor k's descriptor and area, moveControl fills a MoveControl step, and add appends a
 * bare step of a given kind. planPlacement applies the first monitor's rules first. The
 * second-monitor rules run only with exactly two monitors, and the third-monitor rules only with
 * exactly three.
 */
#include "screens/placementplan.h"

namespace screens {

namespace {

using Kind = PlacementStep::Kind;

class Planner {
public:
    Planner(const Descriptors& d, const std::vector<QRect>& monitors) : d(d), monitors(monitors) {}

    void place(PrompterWindow w, int k, Reveal reveal, bool colourBarLabel = false) {
        PlacementStep s;
        s.kind = Kind::PlacePrompter;
        s.window = w;
        s.monitor = k;
        s.topLeft = monitors[k].topLeft() + QPoint(0, 50);
        s.reveal = reveal;
        s.mode = d[k].mode;
        s.mirror = d[k].mirror;
        s.fullScreen = d[k].prompt == 2;
        s.colourBarLabel = colourBarLabel;
        // Only PromptWin on monitor 0 carries a prompt form; every other PlacePrompter step leaves
        // prompt at 0.
        s.setPromptForm = w == PrompterWindow::PromptWin && k == 0;
        s.prompt = s.setPromptForm ? d[k].prompt : 0;
        steps.push_back(s);
    }

    void moveControl(int k, int below = 50) {
        PlacementStep s;
        s.kind = Kind::MoveControl;
        s.monitor = k;
        s.topLeft = monitors[k].topLeft() + QPoint(0, below);
        steps.push_back(s);
    }

    void add(Kind kind, PrompterWindow w = PrompterWindow::PromptWin) {
        PlacementStep s;
        s.kind = kind;
        s.window = w;
        steps.push_back(s);
    }

    const Descriptors& d;
    const std::vector<QRect>& monitors;
    std::vector<PlacementStep> steps;
};

} // namespace

std::vector<PlacementStep> planPlacement(const Descriptors& d, const std::vector<QRect>& monitors) {
    Planner p(d, monitors);
    const auto n = monitors.size();
    // With no monitor areas there is nothing to place against, so the plan is empty.
    if (n == 0)
        return {};
    const int P0 = d[0].prompt, P1 = d[1].prompt, P2 = d[2].prompt;
    const int C0 = d[0].control, C1 = d[1].control, C2 = d[2].control;
    using W = PrompterWindow;

    if (P0 == 1)
        p.place(W::PromptWin, 0, Reveal::Visible, true);
    if (P0 == 2)
        p.place(W::PromptWin, 0, Reveal::Visible);
    if (C0 == 1)
        p.moveControl(0);

    if (n == 2) {
        if (P1 > 0 && P0 <= 0)
            p.place(W::PromptWin, 1, Reveal::Visible);
        // When both prompters are wanted, PromptWin is placed on monitor 0 again, now with Show,
        // and Promptwin2 takes monitor 1. If P0 is 1 or 2, the plan therefore holds two
        // PlacePrompter steps for PromptWin on monitor 0.
        if (P1 > 0 && P0 > 0) {
            p.place(W::PromptWin, 0, Reveal::Show);
            p.place(W::Promptwin2, 1, Reveal::Show);
            if (P1 == 2) {
                // The prompter window beside a full-screen one shows the
                // same picture, so it takes the same size.
                p.add(Kind::MatchSizeToPromptwin2);
                if (C0 == 1 && P0 == 1)
                    p.add(Kind::BesideControl);
            }
        }
        if (C1 == 1)
            p.moveControl(1);
    }

    if (n == 3 && P2 > 0) {
        if (P0 <= 0 && P1 <= 0) {
            p.place(W::PromptWin, 2, Reveal::Visible);
        } else if (P0 <= 0) {
            p.place(W::PromptWin, 1, Reveal::Show);
            p.place(W::Promptwin2, 2, Reveal::Show);
        } else if (P1 <= 0) {
            p.place(W::Promptwin2, 2, Reveal::Visible);
            p.add(Kind::Recolour, W::PromptWin);
        } else {
            p.place(W::Promptwin2, 1, Reveal::Show);
            p.place(W::Promptwin3, 2, Reveal::Show);
            p.add(Kind::Recolour, W::PromptWin);
        }
        if (C2 == 1)
            p.moveControl(2, 30);
    }
    return p.steps;
}

} // namespace screens
