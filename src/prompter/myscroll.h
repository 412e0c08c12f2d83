#pragma once
// The scroll thread: cycle after cycle it puts a field's height of the
// script on air into every visible prompter window, paints the read bar,
// moves the position and waits out the step's delay. When the end of the
// script comes into view it has the next one loaded into the other buffer
// and scrolls on into it without a gap.

#include "platform/coop.h"
#include "prompter/scrollplan.h"

#include <QSize>
#include <QtGlobal>
#include <cstdint>
#include <span>

namespace scroll {
class ScrollHost;
}

class myscroll : public platform::CoopThread {
public:
    // The loop still runs on this object while its stack unwinds, so end it
    // before the members go.
    ~myscroll() override { Kill(); }
    void Event_Run() override;

    // New settings changed the main prompt field's size: the strips take
    // it from the next cycle on, as at the start of a run.
    void takeFieldSize() { m_takeFieldSize = true; }
    // With no run going nothing else draws the prompt fields: the picture on
    // air is drawn once where it stands, as new settings (colours, mirror,
    // field size) now show it.
    void showStillNow();

protected:
    std::int32_t myy = 0; // strip height: the main prompt field's height when the run started
    std::int32_t myx = 0; // strip width: the main prompt field's width when the run started

private:
    // What the fields show: the picture on air and the other one, the
    // position, the windows drawn and how. A paused run draws only when
    // this changes (a cue, a jump, a new run, new settings).
    struct View {
        int buffer = -1;
        int curpos = 0;
        qint64 pictures[2] = {0, 0};
        QSize field;     // the main prompt field's size now
        QSize strip;     // the size the strips are drawn at
        int windows = 0; // visible and mirrored, two bits a window
        bool endHandled = false;
        bool operator==(const View&) const = default;
    };
    View viewNow(scroll::ScrollHost& host, const scroll::ScrollPlanner& planner) const;
    void showStill(scroll::ScrollHost& host, scroll::ScrollPlanner& planner);
    void takeFieldSize(scroll::ScrollHost& host);

    void loop(scroll::ScrollHost& host);
    // Returns the wait of this step, from its start.
    int step(scroll::ScrollHost& host, scroll::ScrollPlanner& planner, std::int64_t start);
    void handOff(scroll::ScrollHost& host, scroll::ScrollPlanner& planner);
    // Puts the copies on every visible window's field, then presents each once.
    void drawStrips(scroll::ScrollHost& host, std::span<const scroll::RowCopy> copies);
    void drawReadBar(scroll::ScrollHost& host, int value);

    bool m_takeFieldSize = false;
    View m_shown; // what the last cycle left on the fields
};
