#pragma once
// The scroll thread: cycle after cycle it puts a field's height of the
// script on air into every visible prompter window, paints the read bar,
// moves the position and waits out the step's delay. When the end of the
// script comes into view it has the next one loaded into the other buffer
// and scrolls on into it without a gap.

#include "platform/coop.h"
#include "prompter/scrollplan.h"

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

protected:
    std::int32_t myy = 0; // strip height: the main prompt field's height when the run started
    std::int32_t myx = 0; // strip width: the main prompt field's width when the run started

private:
    void loop(scroll::ScrollHost& host);
    // Returns the wait of this step, from its start.
    int step(scroll::ScrollHost& host, scroll::ScrollPlanner& planner, std::int64_t start);
    void handOff(scroll::ScrollHost& host, scroll::ScrollPlanner& planner);
    // Puts the copies on every visible window's field, then presents each once.
    void drawStrips(scroll::ScrollHost& host, std::span<const scroll::RowCopy> copies);
    void drawReadBar(scroll::ScrollHost& host, int value);
};
