/*
 * Chooses the display-mode backend. An installed one comes first. Otherwise a default is built on
 * first use: the XRandR form under the xcb platform when its connection succeeds, and if not, a
 * form that reports each screen's current geometry and refuses every switch.
 */
#include "platform/displaymodes.h"

#include "platform/xrandrdisplaymodes.h"

#include <QGuiApplication>
#include <QScreen>

#include <memory>

namespace platform {

namespace {

// Without a display-mode service (Wayland, offscreen) each monitor keeps the
// mode it has.
class FixedDisplayModes : public DisplayModes {
public:
    std::vector<DisplayMode> modes(int monitor) override {
        const DisplayMode m = currentMode(monitor);
        // A zero width marks a monitor index out of range, which yields an empty list rather than
        // a list holding one empty mode.
        return m.width ? std::vector<DisplayMode>{m} : std::vector<DisplayMode>{};
    }
    DisplayMode currentMode(int monitor) override {
        const auto screens = QGuiApplication::screens();
        if (monitor < 0 || monitor >= screens.size())
            return {};
        const QScreen* s = screens.at(monitor);
        // Geometry is in device-independent pixels, and multiplying by the ratio gives physical
        // pixels; for example, 1280x720 at ratio 2 reports 2560x1440.
        const QSize size = s->geometry().size() * s->devicePixelRatio();
        return {size.width(), size.height(), s->depth(), s->refreshRate()};
    }
    bool switchTo(int, int, int, int, bool) override { return false; }
};

DisplayModes* g_installed = nullptr;

DisplayModes& defaultModes() {
    // The lambda runs only on the first call; every later call returns the same backend.
    static std::unique_ptr<DisplayModes> modes = []() -> std::unique_ptr<DisplayModes> {
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            auto xrandr = std::make_unique<XRandrDisplayModes>();
            if (xrandr->connected())
                return xrandr;
        }
        return std::make_unique<FixedDisplayModes>();
    }();
    return *modes;
}

} // namespace

DisplayModes& DisplayModes::instance() {
    return g_installed ? *g_installed : defaultModes();
}

void DisplayModes::install(DisplayModes* modes) {
    g_installed = modes;
}

} // namespace platform
