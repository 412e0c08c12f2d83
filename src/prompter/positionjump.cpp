/*
 * Clamps a jump so the position never passes the picture's last row.
 */
#include "prompter/positionjump.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace positionjump {

int target(int curpos, int delta, int pictureHeight) {
    // The sum is 64-bit, so it cannot overflow. With height 100, curpos 90 and delta 20 the result
    // is 99.
    const std::int64_t wanted = std::int64_t(curpos) + delta;
    if (wanted < pictureHeight)
        return int(std::max<std::int64_t>(wanted, INT_MIN));
    return pictureHeight - 1;
}

} // namespace positionjump
