#pragma once
// Where a jump of the scroll position lands in a picture of the given height:
// anywhere before its end (negative positions included), at most its last row.

namespace positionjump {

int target(int curpos, int delta, int pictureHeight);

} // namespace positionjump
