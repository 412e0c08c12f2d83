// The preferences window's plain controls: each one named in the binding
// table exists in the form, shows its setting's member on opening and, on
// OK, copies its state back and stores it under the setting's written key.
#include "app/globals.h"
#include "app/prefkeys.h"
#include "platform/dialogs.h"
#include "prefs/prefsbindings.h"
#include "prefs/prefsstore.h"
#include "prefs/prefswin.h"
#include "prefsfixture.h"
#include "screens/initscreens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHash>
#include <gtest/gtest.h>

namespace {

// Keeps the last value stored under each key.
class LastValueStore : public PrefsStore {
public:
    void SetPrefString(const QString& k, const QString& v) override { values[k] = v; }
    void SetPrefNumber(const QString& k, int v) override { values[k] = QString::number(v); }
    void SetPrefBoolean(const QString& k, bool v) override { values[k] = v ? "true" : "false"; }
    void SetPrefColor(const QString& k, Color v) override { values[k] = QString::number(v); }
    void SetPrefFolderItem(const QString& k, const FolderItem& v) override { values[k] = v; }
    void WritePrefsFile() override {}
    QHash<QString, QString> values;
};

class PrefsBindings : public PrefsWindowTest<LastValueStore> {
protected:
    void SetUp() override {
        PrefsWindowTest::SetUp();
        Prefswin::settingsApplied() = [] {};
    }
};

} // namespace

TEST_F(PrefsBindings, EveryPlainControlShowsItsSettingAndOkStoresTheChange) {
    // Each member starts opposite its default (numbers at 3), so a control
    // that shows or stores the wrong member is seen.
    for (const prefs::ControlBinding& row : prefs::plainControls()) {
        const prefkeys::Entry& e = prefkeys::entry(row.key);
        if (bool* const* flag = std::get_if<bool*>(&e.setting))
            **flag = !std::get<bool>(e.fallback);
        else if (int* const* number = std::get_if<int*>(&e.setting))
            **number = 3;
        else
            ADD_FAILURE() << e.text.toStdString() << " names no member the control can show";
    }
    Prefswin* win = Prefswin::instance();
    for (const prefs::ControlBinding& row : prefs::plainControls()) {
        const prefkeys::Entry& e = prefkeys::entry(row.key);
        SCOPED_TRACE(row.control);
        QWidget* shown = win->control(QString::fromLatin1(row.control));
        ASSERT_NE(shown, nullptr);
        if (bool* const* flag = std::get_if<bool*>(&e.setting)) {
            auto* box = qobject_cast<QCheckBox*>(shown);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->isChecked(), **flag);
            box->setChecked(std::get<bool>(e.fallback));
        } else if (std::holds_alternative<int*>(e.setting)) {
            auto* popup = qobject_cast<QComboBox*>(shown);
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->currentText(), "3");
            popup->setCurrentText("2");
        }
    }
    ASSERT_TRUE(win->setprefs());
    for (const prefs::ControlBinding& row : prefs::plainControls()) {
        const prefkeys::Entry& e = prefkeys::entry(row.key);
        SCOPED_TRACE(row.control);
        const QString stored = store.values.value(prefkeys::writtenName(row.key), "<not set>");
        if (bool* const* flag = std::get_if<bool*>(&e.setting)) {
            EXPECT_EQ(**flag, std::get<bool>(e.fallback));
            EXPECT_EQ(stored, **flag ? "true" : "false");
        } else if (int* const* number = std::get_if<int*>(&e.setting)) {
            EXPECT_EQ(**number, 2);
            EXPECT_EQ(stored, "2");
        }
    }
}
