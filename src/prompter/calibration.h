#pragma once
// The speed calibration run: the scroll thread scrolls a test picture one
// pixel per step, and each time the picture's end comes into view a pass
// ends. Passes are timed, and the per-step delay is searched until a pass
// takes 9 seconds; that delay then rebuilds the speed table.

#include <QImage>

namespace calibration {

// GaveUp: the machine scrolls too slowly even without a delay; FieldTooShort:
// even the longest delay ends a pass too soon, so no delay gives 9 seconds.
enum class Outcome { Finished, GaveUp, FieldTooShort, NextPass };

struct Decision {
    Outcome outcome = Outcome::NextPass;
    int delay = 0;     // delay of the next pass (100 us units); the found delay when finished
    int lastdelay = 0; // the last delay whose pass took 10 seconds or more
};

// Whole seconds of a pass, from its start and stop on the tick clock.
int passSeconds(double startTicks, double stopTicks);

// The next step of the search after a pass of `seconds` at `delay`.
Decision decide(int seconds, int delay, int lastdelay);

// Ends the calibration pass on the scroll thread (its hand-off step).
// Returns true when a further pass starts over the same picture.
bool endpass();

// The test picture: a yellow triangle with a thin red border, width x 2*height.
QImage testpicture(int width, int height);

} // namespace calibration
