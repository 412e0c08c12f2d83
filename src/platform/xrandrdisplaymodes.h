#pragma once
#include "platform/displaymodes.h"

typedef struct _XDisplay Display;

namespace platform {

// Display modes through the X Resize and Rotate extension. Monitor i is the
// RandR output that Qt names as screen i; a monitor made with
// `xrandr --setmonitor` (no output of its own) is the CRTC under its top-left
// corner. X keeps one colour depth for the whole desktop, so a mode of any
// other depth is refused.
class XRandrDisplayModes : public DisplayModes {
public:
    XRandrDisplayModes();
    ~XRandrDisplayModes() override;
    XRandrDisplayModes(const XRandrDisplayModes&) = delete;
    XRandrDisplayModes& operator=(const XRandrDisplayModes&) = delete;

    // False when no X server could be reached; every call then fails softly.
    bool connected() const { return m_dpy != nullptr; }

    std::vector<DisplayMode> modes(int monitor) override;
    DisplayMode currentMode(int monitor) override;
    bool switchTo(int monitor, int width, int height, int depth, bool safe) override;

private:
    ::Display* m_dpy = nullptr;
};

} // namespace platform
