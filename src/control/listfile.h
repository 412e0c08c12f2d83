#pragma once
// The prompting order saved to and opened from a list file.

namespace Globals {

void savelist();
void openlist();

} // namespace Globals
