/*
 * Returns one shared Hooks, made on first call with every hook empty.
 */
#include "prompter/prompterhooks.h"

namespace prompter {

Hooks& hooks() {
    static Hooks filled;
    return filled;
}

} // namespace prompter
