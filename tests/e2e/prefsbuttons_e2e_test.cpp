// The preferences window's OK and Cancel as the operator meets them: both
// drawn as default buttons, Return answered by Cancel wherever the focus
// is, OK working by click.
#include "e2efixture.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace {

// Window coordinates of the two buttons, the Display tab and the prompt
// field's width on it.
const QRect kOK{643, 538, 104, 33};
const QRect kCancel{558, 538, 79, 33};
const QPoint kDisplayTab{7 + 30 + 62, 142 + 12};
const QPoint kWidthField{515 + 25, 234 + 10};

// The colour most pixels of the button's left edge have, a few pixels in
// from its corners: the colour of the frame the style draws around it.
QRgb frameColour(const QImage& shot, const QRect& button) {
    QHash<QRgb, int> seen;
    for (int x = button.left(); x <= button.left() + 3; ++x)
        for (int y = button.top() + 8; y <= button.bottom() - 8; ++y)
            ++seen[shot.pixel(x, y) & 0xFFFFFF];
    QRgb most = 0;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        if (it.value() > seen.value(most))
            most = it.key();
    return most;
}

class PrefsButtons : public E2ETest {
protected:
    QByteArray prefsFile() const {
        QFile file(QDir(m_dir.path()).filePath("config/ZIRPrompter.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Ctrl+, in the control window; the preferences window's id, moved to
    // the top left of the screen.
    QString openPreferences() {
        key(control, "ctrl+comma");
        const QString prefs = window("Preferences");
        if (!prefs.isEmpty()) {
            xdotool({"windowmove", "--sync", prefs, "0", "0"});
            pause(400);
        }
        return prefs;
    }
    bool waitGone(const QString& name, int ms = 5000) {
        for (int waited = 0; waited < ms; waited += 100) {
            if (xdotool({"search", "--onlyvisible", "--name", "^" + name + "$"}).trimmed().isEmpty())
                return true;
            pause(100);
        }
        return false;
    }
    QString control;
};

TEST_F(PrefsButtons, BothAreDefaultReturnCancelsEvenOnOkAndOkWorksByClick) {
    writePrefs({{"Warn On Startup", "false"}, {"Folder Mode Root", scriptFolder()}});
    const QByteArray before = prefsFile();
    ASSERT_TRUE(launch());
    control = window("ZIRPrompter Control v[0-9.]*");
    ASSERT_FALSE(control.isEmpty());
    ASSERT_TRUE(waitForLog("ZIR Prompter 8", 2));
    QString prefs = openPreferences();
    ASSERT_FALSE(prefs.isEmpty());

    // Neither button has the focus yet: both frames are the default's.
    const QImage opened = screenshot().copy(geometry(prefs));
    keepShot(opened, "prefs-buttons-opened");
    EXPECT_EQ(frameColour(opened, kOK), frameColour(opened, kCancel))
        << "OK is not drawn as a default button";

    // A width OK refuses leaves the window open with the focus on OK;
    // Return then presses Cancel: nothing is stored.
    click(prefs, kDisplayTab.x(), kDisplayTab.y());
    pause(300);
    click(prefs, kWidthField.x(), kWidthField.y());
    xdotool({"key", "ctrl+a"});
    xdotool({"type", "99999"});
    click(prefs, kOK.center().x(), kOK.center().y());
    ASSERT_TRUE(
        waitForLog("Dialog: \"Prompt Field Position Width\" must be a whole number from 1 to 16384."));
    pause(500);
    keepShot(screenshot().copy(geometry(prefs)), "prefs-buttons-refused");
    ASSERT_FALSE(window("Preferences", 2000).isEmpty()) << "the window closed";
    xdotool({"key", "Return"});
    ASSERT_TRUE(waitGone("Preferences")) << "Return did not close the window";
    pause(500);
    EXPECT_EQ(prefsFile(), before) << "Return stored the settings";

    // A click on OK stores and closes.
    prefs = openPreferences();
    ASSERT_FALSE(prefs.isEmpty());
    click(prefs, kOK.center().x(), kOK.center().y());
    ASSERT_TRUE(waitGone("Preferences")) << "OK did not close the window";
    pause(500);
    EXPECT_TRUE(prefsFile().contains("\nPrompt Window Width\n540\n")) << prefsFile().constData();
}

} // namespace
