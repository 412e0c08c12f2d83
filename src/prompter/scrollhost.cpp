/*
 * An installed host wins; otherwise the program's windowHost hook supplies one.
 */
#include "prompter/scrollhost.h"

#include "prompter/prompterhooks.h"

#include <stdexcept>

namespace scroll {
namespace {

ScrollHost* g_installed = nullptr;

} // namespace

ScrollHost& ScrollHost::instance() {
    if (g_installed)
        return *g_installed;
    // With neither, instance throws logic_error instead of returning.
    if (!prompter::hooks().windowHost)
        throw std::logic_error("no scroll host: the program fills prompter::hooks().windowHost");
    return prompter::hooks().windowHost();
}

void ScrollHost::install(ScrollHost* host) {
    g_installed = host;
}

} // namespace scroll
