#pragma once
// Prompter pictures are tens of megabytes each and one is made for every
// script loaded. Fresh memory costs a page fault per page on first touch,
// which takes longer than drawing the script, so the memory of pictures that
// are let go is kept for the next ones.

#include <QImage>

namespace script {

// A new 32-bit picture (contents undefined); null when memory is refused.
QImage newPicture(int width, int height);

// Blocks kept for reuse at the moment (for tests and measurements).
int idlePictureBlocks();

} // namespace script
