// The monitor panel: one column per monitor with a live preview, the
// control-window, prompt, colour and mirror buttons and the resolution
// popup. Each click edits the monitor's descriptor at once; OK stores them.
#include "prefs/prefswin.h"

#include "app/globals.h"
#include "app/pictures.h"
#include "platform/displaymodes.h"
#include "prefs/monitorpreview.h"
#include "prefs/prefscontrols.h"
#include "prefs/prefsvalues.h"
#include "screens/ascreen.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <cmath>

namespace {

// The descriptor of a monitor column. Start-up makes all three before any
// window exists; a window built without them edits a blank stand-in.
ascreen& monitor(int i) {
    // A negative index becomes a huge size_t and fails the bounds check just as a missing or null
    // entry does, so every such index falls through to the shared blank descriptor.
    if (size_t(i) < Globals::myscreens.size() && Globals::myscreens[size_t(i)])
        return *Globals::myscreens[size_t(i)];
    static ascreen none;
    // The blank is reset on every call, so edits made through one returned reference are lost at
    // the next call for any missing column.
    none = ascreen();
    return none;
}

int attachedMonitors() {
    // Counts the screens Qt reports now, not the three columns.
    return int(QGuiApplication::screens().size());
}

} // namespace

void Prefswin::monwb_bt_Open(int index) {
    monwb_bt[size_t(index)]->setText(prefs::colourModeCaption(monitor(index).mode));
}

void Prefswin::monwb_bt_Action(int index) {
    // The clicked column's mode decides the new one: 1 becomes 0 and any other value becomes 1.
    // For example, a stored 2 turns into 1.
    const int mode = monitor(index).mode == 1 ? 0 : 1;
    // Colour mode is shared, so all three columns get the same value, caption and repaint.
    for (int k = 0; k < 3; ++k) {
        monitor(k).mode = mode;
        monwb_bt[size_t(k)]->setText(prefs::colourModeCaption(mode));
        monsetup_dis[size_t(k)]->update();
    }
}

void Prefswin::monmirror_bt_Open(int index) {
    const int mirror = monitor(index).mirror;
    // Any nonzero stored mirror value shows as checked.
    monmirror_bt[size_t(index)]->setChecked(mirror != 0);
    monmirror_bt[size_t(index)]->setText(prefs::mirrorCaption(mirror));
}

void Prefswin::monmirror_bt_Action(int index) {
    // The button's checked state, not the stored value, decides the new mirror value, so a stored
    // 2 is written back as 1 on the first click.
    const int mirror = monmirror_bt[size_t(index)]->isChecked() ? 1 : 0;
    monitor(index).mirror = mirror;
    monmirror_bt[size_t(index)]->setText(prefs::mirrorCaption(mirror));
    monsetup_dis[size_t(index)]->update();
}

void Prefswin::monsetup_dis_Paint(int index, QPainter& g) {
    const ascreen& m = monitor(index);
    const PreviewCanvas* canvas = monsetup_dis[size_t(index)];
    // The picture is built at the canvas's current size; a null picture draws nothing.
    const QImage picture = prefs::monitorPicture(m, canvas->width(), canvas->height());
    if (!picture.isNull())
        g.drawImage(prefs::monitorPictureAt(m), picture);
    // The control-window overlay is drawn only for control 1 and only when smcontrol() yields an
    // image.
    if (m.control == 1)
        if (const QImage* control = smcontrol())
            g.drawImage(QPoint(60, 20), *control);
}

void Prefswin::moncontrol_bt_Action(int index) {
    ascreen& m = monitor(index);
    // Only one column may hold the control window: taking it here clears it in the other two. A
    // value other than 0 or 1 is left unchanged and only repaints.
    if (m.control == 0) {
        m.control = 1;
        moncontrol_bt[size_t(index)]->setText(*prefs::controlCaption(1));
        for (int k = 0; k < 3; ++k) {
            if (k == index)
                continue;
            monitor(k).control = 0;
            moncontrol_bt[size_t(k)]->setText(*prefs::controlCaption(0));
            // Hidden columns, which have no attached monitor, skip the repaint.
            if (monsetup_dis[size_t(k)]->isVisible())
                monsetup_dis[size_t(k)]->update();
        }
    } else if (m.control == 1) {
        m.control = 0;
        moncontrol_bt[size_t(index)]->setText(*prefs::controlCaption(0));
    }
    monsetup_dis[size_t(index)]->update();
}

void Prefswin::moncontrol_bt_Open(int index) {
    if (const auto caption = prefs::controlCaption(monitor(index).control))
        moncontrol_bt[size_t(index)]->setText(*caption);
}

void Prefswin::MonPrompt_bt_Action(int index) {
    ascreen& m = monitor(index);
    m.prompt = prefs::nextPromptMode(m.prompt);
    // A prompt mode without a caption keeps the button's old text.
    if (const auto caption = prefs::promptCaption(m.prompt))
        MonPrompt_bt[size_t(index)]->setText(*caption);
    monsetup_dis[size_t(index)]->update();
}

void Prefswin::MonPrompt_bt_Open(int index) {
    if (const auto caption = prefs::promptCaption(monitor(index).prompt))
        MonPrompt_bt[size_t(index)]->setText(*caption);
}

int Prefswin::resolutionRow(int index, int width, int height, int depth) const {
    // Returns -1 when no row carries this tag.
    return MonRes_pop[size_t(index)]->findData(prefs::resolutionTag(width, height, depth));
}

// Lists the monitor's modes and shows its stored ideal resolution, else the
// mode in use; showing a row stores nothing.
void Prefswin::MonRes_pop_Open(int index) {
    QComboBox* popup = MonRes_pop[size_t(index)];
    // Clearing first keeps reopening from duplicating rows; a column past the attached monitors
    // stays empty.
    popup->clear();
    if (index >= attachedMonitors())
        return;
    platform::DisplayModes& modes = platform::DisplayModes::instance();
    for (const platform::DisplayMode& mode : modes.modes(index))
        popup->addItem(
            prefs::resolutionText(mode.width, mode.height, mode.depth, int(std::lround(mode.refresh))),
            prefs::resolutionTag(mode.width, mode.height, mode.depth));
    const ascreen& m = monitor(index);
    int row = resolutionRow(index, m.idealwidth, m.idealheight, m.idealdepth);
    if (row < 0) {
        const platform::DisplayMode now = modes.currentMode(index);
        // If neither the ideal nor the current mode is listed, row stays -1 and nothing is
        // selected.
        row = resolutionRow(index, now.width, now.height, now.depth);
    }
    popup->setCurrentIndex(row);
}

void Prefswin::MonRes_pop_Change(int index) {
    QComboBox* popup = MonRes_pop[size_t(index)];
    if (popup->currentIndex() < 0)
        return;
    // The row's tag is split on tabs into width, height and depth; a tag with fewer fields or an
    // empty width is ignored.
    const QStringList fields = popup->currentData().toString().split(QLatin1Char('\t'));
    if (fields.size() < 3 || fields[0].isEmpty())
        return;
    ascreen& m = monitor(index);
    m.idealwidth = prefs::leadingNumber(fields[0]);
    m.idealheight = prefs::leadingNumber(fields[1]);
    m.idealdepth = prefs::leadingNumber(fields[2]);
}
