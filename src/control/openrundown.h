/*
 * Declares the loader that fills the prompting order from rundown.txt.
 */
#pragma once

#include "app/basictypes.h"

namespace Globals {

void openrundown(const FolderItem& folder);

} // namespace Globals
