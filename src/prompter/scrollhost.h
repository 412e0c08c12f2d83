#pragma once
// Everything outside the shared state that the scroll thread touches: the
// prompt fields and read bars of the prompter windows, the running log and
// the end-of-script hand-off callees. The program uses the prompter windows;
// tests install a fake.

#include "app/basictypes.h"
#include "app/scriptpicture.h"
#include "prompter/scrollplan.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>

namespace scroll {

class ScrollHost {
public:
    // Windows in drawing order: the main one, the second, the third.
    static constexpr int kWindows = 3;

    virtual ~ScrollHost() = default;

    // Size of the main window's prompt field now.
    virtual QSize fieldSize() = 0;
    // Whether window i is visible, so that its prompt field is drawn.
    virtual bool fieldVisible(int i) = 0;
    // Puts rows of `picture` on window i's prompt field, clipped as
    // FieldStrips::show does; they reach the screen with the next present.
    virtual void showStrip(int i, const script::ScriptPicture& picture, const RowCopy& c, int width,
                           Color background) = 0;
    // True when window i shows the mirrored copy.
    virtual bool mirrored(int i) = 0;
    // Brings window i's prompt field to the screen at once, at most once
    // per refresh of its screen (it may wait for the next refresh). Only
    // what changed since its last present is painted; a field that shows
    // the same as before is not painted at all.
    virtual void presentField(int i) = 0;
    // One refresh period of the main window's screen, in microseconds.
    virtual std::int64_t refreshPeriodMicros() = 0;
    // The read bar surface of window i: the main window's always, the
    // second's only while visible, otherwise nullptr.
    virtual QImage* readBar(int i) = 0;
    virtual void setBarLabel(int i, const QString& text) = 0;
    virtual void presentBar(int i) = 0;

    virtual void logit(const QString& text) = 0;
    virtual void gonextscript() = 0;
    virtual void gonextnrsscript() = 0;
    // Makes the script that follows the one on air ready for its hand-off.
    virtual void prepareNext() {}

    static ScrollHost& instance();
    // For tests; nullptr puts the prompter windows back.
    static void install(ScrollHost* host);
};

} // namespace scroll
