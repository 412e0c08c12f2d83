#pragma once
#include "screens/ascreen.h"

#include <QPoint>
#include <QRect>
#include <array>
#include <vector>

namespace screens {

enum class PrompterWindow { PromptWin, Promptwin2, Promptwin3 };

// How a placed window is made visible: Show also brings it to the front.
enum class Reveal { Show, Visible };

// One thing the placement does to a window, in the order the plan lists them.
struct PlacementStep {
    enum class Kind {
        // Make a prompter window visible, move it, give it the monitor's
        // colour mode and mirroring, recolour it and, for a full-screen
        // prompter, make it full screen on that monitor.
        PlacePrompter,
        // Move the control window (size and visibility stay).
        MoveControl,
        // Recolour a prompter window by the colour mode it holds now.
        Recolour,
        // Give PromptWin the size of Promptwin2.
        MatchSizeToPromptwin2,
        // Put PromptWin's left edge 10 pixels right of the control window.
        BesideControl,
    };
    Kind kind = Kind::PlacePrompter;
    PrompterWindow window = PrompterWindow::PromptWin;
    int monitor = -1;
    QPoint topLeft;
    Reveal reveal = Reveal::Visible;
    int mode = 0;
    int mirror = 0;
    bool fullScreen = false;
    // Only when PromptWin goes on the first monitor as a window.
    bool colourBarLabel = false;
    // PromptWin on the first monitor remembers that monitor's prompt form.
    bool setPromptForm = false;
    int prompt = 0;

    bool operator==(const PlacementStep&) const = default;
};

using Descriptors = std::array<ascreen, 3>;

// Decides where the prompter windows and the control window go, from the
// three monitor descriptors and the attached monitors' areas in global
// coordinates (in the order the system lists them). Prompter windows and the
// control window sit 50 pixels below their monitor's top edge; the control
// window on the third monitor only 30. Nothing is ever hidden, made smaller
// than full screen or moved unless a step names it.
std::vector<PlacementStep> planPlacement(const Descriptors& d, const std::vector<QRect>& monitors);

} // namespace screens
