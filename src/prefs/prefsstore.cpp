/*
 * Routes preference writes through a replaceable store. Unless another store has been installed,
 * active() hands out a function-local EasyPrefsStore that forwards each call to EasyPrefs
 * unchanged.
 */
#include "prefs/prefsstore.h"

#include "app/easyprefs.h"

namespace {

class EasyPrefsStore : public PrefsStore {
public:
    void SetPrefString(const QString& key, const QString& value) override {
        EasyPrefs::SetPrefString(key, value);
    }
    void SetPrefNumber(const QString& key, int value) override { EasyPrefs::SetPrefNumber(key, value); }
    void SetPrefBoolean(const QString& key, bool value) override { EasyPrefs::SetPrefBoolean(key, value); }
    void SetPrefColor(const QString& key, Color value) override { EasyPrefs::SetPrefColor(key, value); }
    void SetPrefFolderItem(const QString& key, const FolderItem& folder) override {
        EasyPrefs::SetPrefFolderItem(key, folder);
    }
    void WritePrefsFile() override { EasyPrefs::WritePrefsFile(); }
};

PrefsStore* g_installed = nullptr;

} // namespace

PrefsStore& PrefsStore::active() {
    static EasyPrefsStore file;
    // The installed store wins while it is set; install(nullptr) falls back to the file store.
    return g_installed ? *g_installed : static_cast<PrefsStore&>(file);
}

void PrefsStore::install(PrefsStore* store) {
    // Only the pointer is kept, so the store must outlive its installation; nothing here deletes
    // it.
    g_installed = store;
}
