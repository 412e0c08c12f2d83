// OK: the form is checked, copied into the shared state and stored key by
// key in a fixed order, the preferences file is rewritten, and the speed
// table, the window placement and the control window's system display are
// applied again.
#include "prefs/prefswin.h"

#include "app/globals.h"
#include "platform/dialogs.h"
#include "prefs/prefscontrols.h"
#include "prefs/prefsstore.h"
#include "prefs/prefsvalues.h"
#include "prompter/promptwin.h"
#include "screens/ascreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {

bool isNewsroomType(const QString& type) {
    for (const char* t : {"Database", "VUD Ired", "ZIR NCS"})
        if (type.compare(QLatin1String(t), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString cellText(const QTableWidget* list, int row, int column) {
    const QTableWidgetItem* item = list->item(row, column);
    return item ? item->text() : QString();
}

// The cells of one column joined by ",".
QString joinColumn(const QTableWidget* list, int column) {
    QString joined;
    for (int row = 0; row < list->rowCount(); ++row)
        joined += cellText(list, row, column) + QLatin1Char(',');
    joined.chop(1);
    return joined;
}

} // namespace

QString Prefswin::problemWithForm() const {
    using namespace prefs;
    if (isNewsroomType(Globals::systemtype)) {
        const std::pair<QLineEdit*, QString> ports[] = {{mysqlported, QStringLiteral("Server Port")},
                                                        {myrelayported, QStringLiteral("Relay Port")}};
        for (const auto& [field, name] : ports)
            if (!isPort(field->text()))
                return refusedPort(name);
        const std::pair<QLineEdit*, QString> hosts[] = {{mysqliped, QStringLiteral("Server IP")},
                                                        {myrelayiped, QStringLiteral("Relay IP")}};
        for (const auto& [field, name] : hosts)
            if (hasLineBreak(field->text()))
                return refusedLineBreak(name);
    }
    const QString columns[] = {QStringLiteral("Move"), QStringLiteral("Delay")};
    for (int row = 0; row < speedlist->rowCount(); ++row)
        for (int column = 0; column < 2; ++column)
            if (!isSpeedCell(cellText(speedlist, row, column)))
                return refusedSpeedCell(columns[column], row);
    if (hasLineBreak(Globals::rootfolder))
        return refusedLineBreak(QStringLiteral("Root Folder"));
    if (hasLineBreak(Globals::systemtype))
        return refusedLineBreak(QStringLiteral("System Type"));
    if (hasLineBreak(m_pendingFont) || hasLineBreak(m_pendingDividerFont))
        return refusedLineBreak(QStringLiteral("Font"));
    if (hasLineBreak(SysID_dis->text()))
        return refusedLineBreak(QStringLiteral("System ID"));
    return {};
}

bool Prefswin::setprefs() {
    using namespace Globals;
    applyTypedPositions();
    const QString problem = problemWithForm();
    if (!problem.isEmpty()) {
        platform::Dialogs::instance().messageBox(problem);
        return false;
    }
    PrefsStore& store = PrefsStore::active();
    const Appliers& apply = appliers();
    PromptWin* pw = PromptWin::instance();

    const QRect field = pw->Canvas1->geometry();
    store.SetPrefNumber(QStringLiteral("Prompt Window Left"), field.left());
    store.SetPrefNumber(QStringLiteral("Prompt Window Width"), field.width());
    store.SetPrefNumber(QStringLiteral("Prompt Window Top"), field.top());
    store.SetPrefNumber(QStringLiteral("Prompt Window Height"), field.height());
    showborder = false;
    g_minmons = prefs::leadingNumber(minmon_pop->currentText());
    store.SetPrefNumber(QStringLiteral("Minimum Monitors"), g_minmons);
    g_threadpriority = prefs::leadingNumber(Thread_pop->currentText());
    store.SetPrefNumber(QStringLiteral("Thread Priority"), g_threadpriority);
    mymoves = joinColumn(speedlist, 0);
    mydelays = joinColumn(speedlist, 1);
    store.SetPrefString(QStringLiteral("My Speed Moves"), mymoves);
    store.SetPrefString(QStringLiteral("My Speed Delays"), mydelays);
    removecrs = RemoveCRS_CB->isChecked();
    store.SetPrefBoolean(QStringLiteral("Remove CRs"), removecrs);
    store.SetPrefBoolean(QStringLiteral("ClockONOFF"), ClockOnOFF);
    apply.setupspeeds();
    makeallcaps = AllCaps_CB->isChecked();
    store.SetPrefBoolean(QStringLiteral("Make All Caps"), makeallcaps);
    showblockpage = ShowBlockPage_CB->isChecked();
    store.SetPrefBoolean(QStringLiteral("Show Block Page Numbers"), showblockpage);
    store.SetPrefNumber(QStringLiteral("Clock Top"), pw->timefield->y());
    store.SetPrefNumber(QStringLiteral("Clock Left"), pw->timefield->x());
    if (!systemtype.isEmpty()) {
        store.SetPrefString(QStringLiteral("System Type"), systemtype);
        if (isNewsroomType(systemtype)) {
            store.SetPrefString(QStringLiteral("MYSQL SERVER IP"), mysqliped->text());
            mysqlip = mysqliped->text();
            store.SetPrefNumber(QStringLiteral("MYSQL Port"), prefs::leadingNumber(mysqlported->text()));
            mysqlport = prefs::leadingNumber(mysqlported->text());
            store.SetPrefString(QStringLiteral("RELAY SERVER IP"), myrelayiped->text());
            myrelayip = myrelayiped->text();
            store.SetPrefNumber(QStringLiteral("RELAY Port"), prefs::leadingNumber(myrelayported->text()));
            myrelayport = prefs::leadingNumber(myrelayported->text());
        }
    }
    store.SetPrefFolderItem(QStringLiteral("Scripts Root Folder"), rootfolder);
    if (!m_pendingFont.isEmpty()) {
        store.SetPrefString(QStringLiteral("FontType"), m_pendingFont);
        myfontname = m_pendingFont;
    }
    myfontsize = prefs::leadingNumber(SizePop->currentText());
    store.SetPrefNumber(QStringLiteral("FontSize"), myfontsize);
    apply.setfontparams();
    usenamedivider = showdividers_cb->isChecked();
    store.SetPrefBoolean(QStringLiteral("Usenamedividers"), usenamedivider);
    if (!m_pendingDividerFont.isEmpty()) {
        store.SetPrefString(QStringLiteral("DivFontType"), m_pendingDividerFont);
        mydivfontname = m_pendingDividerFont;
    }
    mydivfontsize = prefs::leadingNumber(DividerSizePop->currentText());
    store.SetPrefNumber(QStringLiteral("DivFontSize"), mydivfontsize);
    autorefresh = AutoRefreshCheck->isChecked();
    store.SetPrefBoolean(QStringLiteral("autorefresh"), autorefresh);
    for (size_t i = 0; i < 3 && i < myscreens.size(); ++i) {
        const ascreen& d = *myscreens[i];
        const QString n = QString::number(i + 1);
        store.SetPrefNumber(QStringLiteral("ScreenControl") + n, d.control);
        store.SetPrefNumber(QStringLiteral("ScreenPrompt") + n, d.prompt);
        store.SetPrefNumber(QStringLiteral("ScreenMirror") + n, d.mirror);
        store.SetPrefNumber(QStringLiteral("ScreenMode") + n, d.mode);
        store.SetPrefNumber(QStringLiteral("Ideal Width") + n, d.idealwidth);
        store.SetPrefNumber(QStringLiteral("Ideal Height") + n, d.idealheight);
        store.SetPrefNumber(QStringLiteral("Ideal Depth") + n, d.idealdepth);
    }
    anchornameonly = AnchorCheckbox->isChecked();
    store.SetPrefBoolean(QStringLiteral("Anchor Name Only"), anchornameonly);
    useanchornamesfromroles = useanchorrolesCB->isChecked();
    store.SetPrefBoolean(QStringLiteral("Use Anchor Name From Roles"), useanchornamesfromroles);
    usequickdraw = QDCheckbox->isChecked();
    store.SetPrefBoolean(QStringLiteral("Use Quickdraw"), false);
    hidebracketedtext = HideBrackets_cb->isChecked();
    store.SetPrefBoolean(QStringLiteral("Hide Bracketed Text"), hidebracketedtext);
    hidesctext = HideSCText_cb->isChecked();
    store.SetPrefBoolean(QStringLiteral("Hide SuperClip Text"), hidesctext);
    showprogress = showprogress_cb->isChecked();
    store.SetPrefBoolean(QStringLiteral("Show Progressbar"), showprogress);
    store.SetPrefColor(QStringLiteral("Divider Background"), mydivbkgndcolor);
    store.SetPrefColor(QStringLiteral("Divider Text Color"), mydivfontcolor);
    zeroispause = zeropause_cb->isChecked();
    store.SetPrefBoolean(QStringLiteral("Zero is pause"), zeroispause);
    forcenumlock = forcenumlock_cb->isChecked();
    store.SetPrefBoolean(QStringLiteral("Force NumLock"), forcenumlock);
    g_warnonstartup = warnonstartup_cb->isChecked();
    store.SetPrefBoolean(QStringLiteral("Warn On Startup"), g_warnonstartup);
    g_enforcescreens = forcemon_cb->isChecked();
    store.SetPrefBoolean(QStringLiteral("Force Screen Resolutions"), g_enforcescreens);
    SysID = SysID_dis->text();
    store.SetPrefString(QStringLiteral("System ID"), SysID);
    store.WritePrefsFile();
    apply.setupscreens();
    apply.setsystemdisplay();
    close();
    return true;
}
