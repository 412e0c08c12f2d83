/*
 * Lists, reads and switches display modes through RandR on a connection that the object owns for
 * its whole life. Each call fetches the screen resources afresh and maps the monitor index to a
 * CRTC and an output with targetFor, first by the output name Qt reports and then by the CRTC
 * under the screen's corner. The X structures are freed by unique_ptr deleters when each call
 * returns. A switch installs a counting error handler around its requests, because X reports a
 * refusal asynchronously.
 */
#include "platform/xrandrdisplaymodes.h"

#include <QGuiApplication>
#include <QScreen>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <memory>

namespace platform {

namespace {

// X reports a refused request through an asynchronous error; while a switch
// runs, errors are counted here instead of ending the process.
int g_xErrors = 0;
// Returning 0 lets Xlib carry on after an error; the count is the only trace that the request was
// refused.
int countError(::Display*, XErrorEvent*) {
    ++g_xErrors;
    return 0;
}

struct ResourcesDeleter {
    void operator()(XRRScreenResources* r) const { XRRFreeScreenResources(r); }
};
struct OutputDeleter {
    void operator()(XRROutputInfo* o) const { XRRFreeOutputInfo(o); }
};
struct CrtcDeleter {
    void operator()(XRRCrtcInfo* c) const { XRRFreeCrtcInfo(c); }
};
using Resources = std::unique_ptr<XRRScreenResources, ResourcesDeleter>;
using OutputInfo = std::unique_ptr<XRROutputInfo, OutputDeleter>;
using CrtcInfo = std::unique_ptr<XRRCrtcInfo, CrtcDeleter>;

const XRRModeInfo* findMode(const XRRScreenResources* res, RRMode id) {
    for (int i = 0; i < res->nmode; ++i)
        if (res->modes[i].id == id)
            return &res->modes[i];
    return nullptr;
}

double refreshOf(const XRRModeInfo& m) {
    const double dots = double(m.hTotal) * double(m.vTotal);
    // Refresh in Hz is the pixel clock over the pixels per frame: 148500000 / (2200 × 1125) gives
    // 60. A mode with a zero total yields 0 instead of dividing by zero.
    return dots > 0 ? double(m.dotClock) / dots : 0;
}

// The CRTC that shows monitor i and, when Qt's screen is a real output, that
// output.
struct Target {
    RRCrtc crtc = 0;
    RROutput output = 0;
};

Target targetFor(::Display* dpy, XRRScreenResources* res, int monitor) {
    const auto screens = QGuiApplication::screens();
    if (monitor < 0 || monitor >= screens.size())
        return {};
    const QScreen* screen = screens.at(monitor);
    const QByteArray name = screen->name().toLocal8Bit();
    // Qt's geometry is in device-independent pixels, while CRTC positions are in X pixels, so the
    // corner is scaled by the device pixel ratio before it is compared.
    const QPoint corner = screen->geometry().topLeft() * screen->devicePixelRatio();

    for (int i = 0; i < res->noutput; ++i) {
        OutputInfo out(XRRGetOutputInfo(dpy, res, res->outputs[i]));
        // A disabled output (no CRTC) is skipped even when its name matches.
        if (out && out->crtc && name == QByteArray(out->name, out->nameLen))
            return {out->crtc, res->outputs[i]};
    }
    // This is the fallback for a monitor whose name matches no output. Only active CRTCs that
    // drive at least one output are considered, and the first output stands for the monitor.
    for (int i = 0; i < res->ncrtc; ++i) {
        CrtcInfo crtc(XRRGetCrtcInfo(dpy, res, res->crtcs[i]));
        if (!crtc || !crtc->mode || crtc->noutput == 0)
            continue;
        const QRect area(crtc->x, crtc->y, int(crtc->width), int(crtc->height));
        if (area.contains(corner))
            return {res->crtcs[i], crtc->outputs[0]};
    }
    return {};
}

} // namespace

XRandrDisplayModes::XRandrDisplayModes() {
    m_dpy = XOpenDisplay(nullptr);
    int eventBase = 0, errorBase = 0;
    // Without the extension every call would fail, so the connection is dropped and connected()
    // reports false.
    if (m_dpy && !XRRQueryExtension(m_dpy, &eventBase, &errorBase)) {
        XCloseDisplay(m_dpy);
        m_dpy = nullptr;
    }
}

XRandrDisplayModes::~XRandrDisplayModes() {
    if (m_dpy)
        XCloseDisplay(m_dpy);
}

std::vector<DisplayMode> XRandrDisplayModes::modes(int monitor) {
    std::vector<DisplayMode> list;
    if (!m_dpy)
        return list;
    // The "Current" variant asks only for what the server already knows, without probing the
    // outputs again, which keeps listing cheap.
    Resources res(XRRGetScreenResourcesCurrent(m_dpy, DefaultRootWindow(m_dpy)));
    if (!res)
        return list;
    const Target t = targetFor(m_dpy, res.get(), monitor);
    if (!t.output)
        return list;
    OutputInfo out(XRRGetOutputInfo(m_dpy, res.get(), t.output));
    const int depth = DefaultDepth(m_dpy, DefaultScreen(m_dpy));
    // A mode id that the resources do not contain is skipped, not listed.
    for (int i = 0; out && i < out->nmode; ++i)
        if (const XRRModeInfo* m = findMode(res.get(), out->modes[i]))
            list.push_back({int(m->width), int(m->height), depth, refreshOf(*m)});
    return list;
}

DisplayMode XRandrDisplayModes::currentMode(int monitor) {
    if (!m_dpy)
        return {};
    Resources res(XRRGetScreenResourcesCurrent(m_dpy, DefaultRootWindow(m_dpy)));
    if (!res)
        return {};
    const Target t = targetFor(m_dpy, res.get(), monitor);
    if (!t.crtc)
        return {};
    CrtcInfo crtc(XRRGetCrtcInfo(m_dpy, res.get(), t.crtc));
    const XRRModeInfo* m = crtc ? findMode(res.get(), crtc->mode) : nullptr;
    if (!m)
        return {};
    return {int(m->width), int(m->height), DefaultDepth(m_dpy, DefaultScreen(m_dpy)), refreshOf(*m)};
}

bool XRandrDisplayModes::switchTo(int monitor, int width, int height, int depth, bool safe) {
    // The root depth is the only depth X offers, so any other depth is refused before anything is
    // queried.
    if (!m_dpy || depth != DefaultDepth(m_dpy, DefaultScreen(m_dpy)))
        return false;
    const Window root = DefaultRootWindow(m_dpy);
    // A full query here, unlike the listing calls, so that the resources passed to
    // XRRSetCrtcConfig are up to date.
    Resources res(XRRGetScreenResources(m_dpy, root));
    if (!res)
        return false;
    const Target t = targetFor(m_dpy, res.get(), monitor);
    if (!t.crtc || !t.output)
        return false;
    CrtcInfo crtc(XRRGetCrtcInfo(m_dpy, res.get(), t.crtc));
    OutputInfo out(XRRGetOutputInfo(m_dpy, res.get(), t.output));
    if (!crtc || !out)
        return false;

    // The output lists its modes best first; take the first of that size.
    RRMode chosen = 0;
    for (int i = 0; i < out->nmode && !chosen; ++i) {
        const XRRModeInfo* m = findMode(res.get(), out->modes[i]);
        if (m && int(m->width) == width && int(m->height) == height)
            chosen = m->id;
    }
    if (!chosen)
        return false;
    // The mode already shown counts as success without touching the server.
    if (chosen == crtc->mode)
        return true;

    const int right = crtc->x + width;
    const int bottom = crtc->y + height;
    const Screen* xs = DefaultScreenOfDisplay(m_dpy);
    // The CRTC keeps its position, so the new mode must end inside the current screen. For
    // example, a CRTC at x 1920 switching to 1920 wide needs a screen at least 3840 wide.
    const bool fits = right <= WidthOfScreen(xs) && bottom <= HeightOfScreen(xs);
    // In safe mode the screen is never grown.
    if (!fits && safe)
        return false;

    // The handler is installed and the count reset before the first request that can fail, and it
    // is restored on every return path below.
    auto* previous = XSetErrorHandler(countError);
    g_xErrors = 0;
    if (!fits) {
        int minW = 0, minH = 0, maxW = 0, maxH = 0;
        XRRGetScreenSizeRange(m_dpy, root, &minW, &minH, &maxW, &maxH);
        const int newW = std::max(right, WidthOfScreen(xs));
        const int newH = std::max(bottom, HeightOfScreen(xs));
        if (newW > maxW || newH > maxH) {
            XSetErrorHandler(previous);
            return false;
        }
        // Keep the physical size in step so the reported resolution stays.
        const int mmW = WidthMMOfScreen(xs) * newW / std::max(1, WidthOfScreen(xs));
        const int mmH = HeightMMOfScreen(xs) * newH / std::max(1, HeightOfScreen(xs));
        XRRSetScreenSize(m_dpy, root, newW, newH, mmW, mmH);
    }
    const Status status = XRRSetCrtcConfig(m_dpy, res.get(), t.crtc, CurrentTime, crtc->x, crtc->y, chosen,
                                           crtc->rotation, crtc->outputs, crtc->noutput);
    // XSync waits for every reply, so errors from both requests are counted before the previous
    // handler comes back.
    XSync(m_dpy, False);
    XSetErrorHandler(previous);
    return status == RRSetConfigSuccess && g_xErrors == 0;
}

} // namespace platform
