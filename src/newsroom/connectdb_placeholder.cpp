// placeholder: the database connection is defined with the newsroom link;
// this minimal form lets the tree link until then.
#include "app/globals.h"

namespace Globals {

void connectdb() {}

} // namespace Globals
