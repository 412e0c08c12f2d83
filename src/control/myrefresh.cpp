#include "control/myrefresh.h"

#include "app/filetypes.h"
#include "app/globals.h"
#include "control/controlwin.h"
#include "order/folderitems.h"
#include "platform/dialogs.h"
#include "platform/systemlog.h"
#include "widgets/listbox.h"

#include <QFileInfo>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kScanPriority = 1;

// The pass objects live here while they run; nothing else keeps them. Never
// destroyed, so no pass is unwound while the program's statics go away.
std::vector<std::unique_ptr<myrefresh>>& passes() {
    static auto* list = new std::vector<std::unique_ptr<myrefresh>>;
    return *list;
}

// Set when a pass was asked for while another ran; the running one starts it
// as it ends, so a change that came in mid-pass is never lost.
bool g_again = false;

bool isScriptType(const QString& type) {
    for (const FileType* script :
         {&FileTypes::TextPlain(), &FileTypes::TextZIRScript(), &FileTypes::TextRTF()})
        if (type.compare(script->Name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The guard is down again however the pass ends: normally, by an error, or
// unwound by a kill.
struct RefreshGuard {
    RefreshGuard() { Globals::isrefreshing = true; }
    ~RefreshGuard() { Globals::isrefreshing = false; }
    RefreshGuard(const RefreshGuard&) = delete;
    RefreshGuard& operator=(const RefreshGuard&) = delete;
};

} // namespace

void myrefresh::start() {
    auto& list = passes();
    std::erase_if(list, [](const auto& pass) { return !pass->isRunning(); });
    list.push_back(std::make_unique<myrefresh>());
    myrefresh& pass = *list.back();
    pass.Priority = kScanPriority;
    pass.Run();
}

bool myrefresh::busy() {
    for (const auto& pass : passes())
        if (pass->isRunning())
            return true;
    return false;
}

void myrefresh::Event_Run() {
    const FolderItem folder = Globals::curdir;
    if (Globals::isrefreshing) {
        g_again = true;
        return;
    }
    bool failed = false;
    {
        RefreshGuard guard;
        bool added = false;
        try {
            if (scan(folder, added) && added)
                Controlwin::instance()->dirlist->Sort();
        } catch (const std::exception&) {
            failed = true;
        }
    }
    // Shown outside the handler: the box may run the event loop, which may
    // switch threads, and that must never happen inside a catch block.
    if (failed)
        platform::Dialogs::instance().messageBox(QStringLiteral("myrefresh Error"));
    if (g_again) {
        g_again = false;
        start();
    }
}

bool myrefresh::scan(const FolderItem& folder, bool& added) {
    if (folder.isEmpty())
        return true;
    if (!QFileInfo(folder).isDir()) {
        platform::Dialogs::instance().messageBox(
            QStringLiteral("Cannot find the source directory. Please choose another"));
        return true;
    }
    if (!Globals::filelist)
        Globals::filelist = std::make_shared<Dictionary>();
    const QStringList names = order::folderItems(folder);
    for (const QString& name : names) {
        // Another folder was chosen meanwhile: its list belongs to its own
        // pass, so this one stops before it adds a stranger's file there.
        if (Globals::curdir != folder)
            return false;
        listItem(folder, name, added);
        platform::yieldNow();
    }
    return Globals::curdir == folder;
}

// Looks at one item. The look-up and the two writes of a name happen with no
// yield between them, so overlapping passes never list a name twice.
void myrefresh::listItem(const FolderItem& folder, const QString& name, bool& added) {
    if (name.startsWith(QLatin1Char('.')))
        return;
    const FolderItem path = order::childItem(folder, name);
    const QFileInfo info(path);
    Dictionary& listed = *Globals::filelist;
    if (listed.HasKey(name)) {
        if (!info.exists())
            listed.Remove(name);
        return;
    }
    if (!info.exists()) // gone since the folder was read
        return;
    if (info.isDir() || name.compare(QLatin1String("counter"), Qt::CaseInsensitive) == 0)
        return;
    const QString type = FileTypes::TypeOf(path);
    if (isScriptType(type)) {
        Controlwin::instance()->dirlist->AddRow({name, QString()});
        listed.setValue(name, QStringLiteral("Y"));
        added = true;
        return;
    }
    platform::systemLog(QStringLiteral("ZIR Prompter: Not a script file, ") + FileTypes::TextPlain().Name +
                        QLatin1Char(' ') + type);
}
