#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

namespace platform {

// One display mode: size in pixels, colour depth in bits per pixel, refresh
// rate in Hz (0 when unknown).
struct DisplayMode {
    int width = 0;
    int height = 0;
    int depth = 0;
    double refresh = 0;
    bool sameResolution(const DisplayMode& o) const {
        return width == o.width && height == o.height && depth == o.depth;
    }
};

// Listing and switching the modes of the attached monitors. Monitor i is the
// i-th entry of QGuiApplication::screens(). The program installs the XRandR
// form on X11; tests install FakeDisplayModes.
class DisplayModes {
public:
    virtual ~DisplayModes() = default;
    virtual std::vector<DisplayMode> modes(int monitor) = 0;
    virtual DisplayMode currentMode(int monitor) = 0;
    // True when the monitor now runs in that mode. A safe switch only uses a
    // mode the monitor itself offers and never resizes the desktop; an unsafe
    // one may grow the desktop to fit the new mode.
    virtual bool switchTo(int monitor, int width, int height, int depth, bool safe) = 0;

    // The installed backend; by default XRandR on X11, elsewhere one that
    // reports each screen's geometry and switches nothing.
    static DisplayModes& instance();
    // nullptr puts the default backend back.
    static void install(DisplayModes* modes);
};

// For tests: each monitor's current mode and the switches it accepts are set
// by the test; every call is recorded as a line of text.
class FakeDisplayModes : public DisplayModes {
public:
    std::vector<DisplayMode> modes(int monitor) override {
        calls.push_back(QStringLiteral("modes %1").arg(monitor));
        return offered[monitor];
    }
    DisplayMode currentMode(int monitor) override {
        calls.push_back(QStringLiteral("current %1").arg(monitor));
        return current[monitor];
    }
    bool switchTo(int monitor, int width, int height, int depth, bool safe) override {
        calls.push_back(QStringLiteral("switch %1 %2x%3x%4 %5")
                            .arg(monitor)
                            .arg(width)
                            .arg(height)
                            .arg(depth)
                            .arg(safe ? QStringLiteral("safe") : QStringLiteral("unsafe")));
        const bool ok = accept ? accept(monitor, width, height, depth, safe) : true;
        if (ok)
            current[monitor] = {width, height, depth, current[monitor].refresh};
        return ok;
    }

    std::map<int, DisplayMode> current;
    std::map<int, std::vector<DisplayMode>> offered;
    // Decides each switch; every switch succeeds when unset.
    std::function<bool(int monitor, int width, int height, int depth, bool safe)> accept;
    QStringList calls;
};

} // namespace platform
