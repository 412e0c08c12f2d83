#include "prompter/scrollhost.h"

namespace scroll {
namespace {

ScrollHost* g_installed = nullptr;

} // namespace

ScrollHost& ScrollHost::instance() {
    return g_installed ? *g_installed : windowScrollHost();
}

void ScrollHost::install(ScrollHost* host) {
    g_installed = host;
}

} // namespace scroll
