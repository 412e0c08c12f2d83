#pragma once
// What one scroll step does, worked out without touching any window: which
// rows of which prompter buffer land on which rows of the prompt field, when
// the end-of-script hand-off is due, and what the read bar shows. The scroll
// thread applies the plan; keeping the arithmetic here lets it be checked on
// a fake clock.

#include <QString>
#include <cstdint>
#include <optional>

namespace scroll {

// Rows srcY .. srcY + rows - 1 of buffer `buffer` go to field rows dstY ...
// The range may reach outside the picture; the copier clips it.
struct RowCopy {
    int buffer = 0;
    int srcY = 0;
    int dstY = 0;
    int rows = 0;
    bool operator==(const RowCopy&) const = default;
};

enum class StepKind {
    Paused,  // nothing drawn, nothing moved
    Switch,  // the picture has scrolled past: the other buffer goes on air at row 0
    HandOff, // the end came into view: load the next script (or end a calibration pass)
    Tail,    // end of this picture on top, start of the other one below it
    Plain,   // one field's height of the picture on air
};

// What the step reads from the shared state at its start.
struct StepInput {
    bool running = false;
    int curpos = 0;
    int currentbuffer = 0;
    int pictureHeight = 0;       // height of the picture on air
    int fieldHeight = 0;         // strip height taken when the run started
    int curheight = 0;           // height of the text rendered last
    double readbarinc = 0;       // read bar height / 100
    std::int64_t now = 0;        // clock at the step's start, microseconds
    int promptmove = 0;          // rows a step moves
    std::int64_t stepMicros = 0; // how long a step lasts
};

struct StepPlan {
    StepKind kind = StepKind::Paused;
    RowCopy top;              // the strip of a plain step, or the upper half of a tail step
    bool paintBar = false;    // the read bar value changed and must be painted
    int barValue = 0;         // read bar height in pixels to paint
    bool prepareNext = false; // make the script after this one ready now
    bool moves() const { return kind != StepKind::Paused; }
};

// The lower half of a tail step: the start of the other buffer directly below
// the end of this one, as far down as the field reaches now (its height may
// have changed since the run started).
RowCopy tailLower(const StepInput& in, int fieldHeightNow);

// Read bar height for the part still to read; none when the divisor is 0.
std::optional<int> readBarValue(int curpos, int divisor, double readbarinc);

// The read bar label: the share still to read, in whole percent.
QString readBarLabel(int value, int readbarheight);

// The wait of a tail step: what is left of the delay after its drawing.
int tailWait(int promptdelay, std::int64_t elapsedMicros);

// Keeps the state that lives across the steps of one run.
//
// The script that follows the picture on air is made ready when that picture
// goes on air, and once more shortly before its hand-off when that copy has
// grown old (a long script, a pause), so an edit made meanwhile still reaches
// the screen.
class ScrollPlanner {
public:
    // How long before its hand-off an old copy is made again, and the age
    // at which a copy counts as old.
    static constexpr std::int64_t kRefreshLeadMicros = 5'000'000;
    static constexpr std::int64_t kStaleMicros = 10'000'000;

    StepPlan next(const StepInput& in);
    // What the field shows at the position as it stands, without moving:
    // a paused run whose script or position changed shows the change at
    // once. A Plain or Tail plan (the lower half only once this picture's
    // hand-off has been made), or Paused when there is no picture; the
    // hand-off and the look-ahead are left as they are.
    StepPlan still(const StepInput& in);
    // A further calibration pass starts over the same picture.
    void rearm() { m_endHandled = false; }
    bool endHandled() const { return m_endHandled; }

private:
    void offerBar(StepPlan& plan, std::optional<int> value);
    void offerPrepare(StepPlan& plan, const StepInput& in);

    bool m_endHandled = false;
    int m_barValue = 0;
    int m_paintedBar = 0;
    std::optional<std::int64_t> m_preparedAt; // for the picture on air
};

// Paces presents to the display: at most one per refresh period, so a step
// whose delay is 0 moves once per refresh. Slots keep to one grid of
// refreshes, so a wake-up that lands a little late does not push every later
// present back with it; after a stall of a whole period or more the grid
// starts again from the present that ends it.
class FramePacer {
public:
    // The earliest time at which the next present may go out; it may lie in
    // the past when this refresh's slot is still open.
    std::int64_t nextSlot(std::int64_t now, std::int64_t periodMicros) const;
    // The present for `slot` (a value nextSlot gave) went out.
    void presented(std::int64_t slot) {
        m_last = slot;
        m_any = true;
    }

private:
    std::int64_t m_last = 0;
    bool m_any = false;
};

} // namespace scroll
