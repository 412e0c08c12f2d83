// The preferences form as one table: every control with its creation number,
// name, kind, container, key order, place, text size and caption. The window
// builds the controls from it in order, binds its members to them, and only
// then connects its handlers, so setting the design values runs none.
#include "prefs/prefswin.h"

#include "prefs/prefscontrols.h"
#include "widgets/formcontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <map>

// The widget each form entry becomes. createControl switches on it, and PressCheckBox, Swatch,
// PagePanel, Arrows and Canvas make the program's own control classes instead of plain Qt ones.
enum class Kind {
    Label,
    CheckBox,
    PressCheckBox,
    GroupBox,
    Bevel,
    ToggleBevel,
    Popup,
    TextField,
    PositionField,
    Push,
    Swatch,
    PagePanel,
    TabPanel,
    ListBox,
    Arrows,
    Canvas
};

// Bits that may be combined in one entry. RightAligned and Wraps only affect labels, and Hidden
// hides any control once it is created.
enum Flag : unsigned { None = 0, RightAligned = 1, Hidden = 2, Wraps = 4 };

// One row of the form table. The name and index together find the control again through control().
// The container names where the control is placed: "window", "PP0", "PP1", a tab's caption, or a
// group box's name. keyOrder ranks the control only among controls that name the same container.
struct FormEntry {
    int number;
    const char* name;
    int index; // -1 for a single control
    Kind kind;
    const char* container;
    int keyOrder;
    // The control's rectangle in window coordinates. createControl shifts it into the parent's
    // coordinates.
    int left, top, width, height;
    int textSize; // 0: the system's size
    // Comma-separated rows for popups, tabs and list headers, and the plain text for other kinds.
    const char* caption;
    unsigned flags;
};

namespace {

// The rows shared by the two size popups. rowsOf splits them at the commas, giving 13 rows.
const char* const kSizes = "10,12,14,16,18,24,30,36,42,48,60,72,100";
// The rows shared by the three resolution popups.
const char* const kResolutions = "640x480,800x600,1024x768,1152x720,1280x800,1440x900";

// The form, in creation order. Positions are in window coordinates.
const FormEntry kForm[] = {
    {1, "PP", -1, Kind::PagePanel, "window", 0, 195, 10, 552, 120, 0, "", None},
    {2, "GroupBox7", -1, Kind::GroupBox, "PP0", 0, 202, 15, 537, 89, 12, "Root Folder", None},
    {3, "rootfolderdis", -1, Kind::Label, "GroupBox7", 0, 210, 45, 519, 54, 12, "", Wraps},
    {4, "BevelButton2", -1, Kind::Bevel, "GroupBox7", 1, 625, 15, 60, 16, 9, "Choose", None},
    {5, "AutoRefreshCheck", -1, Kind::CheckBox, "PP0", 1, 203, 105, 246, 20, 12,
     "Automatically Refresh Directory", None},
    {6, "StaticText9", -1, Kind::Label, "PP1", 2, 431, 83, 100, 20, 12, "(3306)", None},
    {7, "GroupBox9", -1, Kind::GroupBox, "PP1", 3, 203, 17, 527, 103, 12, "NRS Database Config", None},
    {8, "mysqliped", -1, Kind::TextField, "GroupBox9", 0, 313, 57, 171, 22, 12, "", None},
    {9, "mysqlported", -1, Kind::TextField, "GroupBox9", 1, 313, 80, 114, 21, 12, "", None},
    {10, "StaticText8", -1, Kind::Label, "GroupBox9", 2, 211, 81, 100, 20, 12, "Server Port:", RightAligned},
    {11, "StaticText7", -1, Kind::Label, "GroupBox9", 3, 211, 57, 100, 20, 12, "Server IP:", RightAligned},
    {12, "myrelayiped", -1, Kind::TextField, "GroupBox9", 4, 551, 56, 171, 22, 12, "", None},
    {13, "myrelayported", -1, Kind::TextField, "GroupBox9", 5, 551, 79, 114, 21, 12, "", None},
    {14, "StaticText10", -1, Kind::Label, "GroupBox9", 6, 449, 80, 100, 20, 12, "Relay Port:", RightAligned},
    {15, "StaticText11", -1, Kind::Label, "GroupBox9", 7, 449, 56, 100, 20, 12, "Relay IP:", RightAligned},
    {16, "GroupBox6", -1, Kind::GroupBox, "window", 14, 7, 10, 180, 65, 12, "System Type", None},
    {17, "SysPop", -1, Kind::Popup, "GroupBox6", 0, 16, 34, 159, 31, 12, "Standard,Folder,ZIR NCS", None},
    {18, "PushButton1", -1, Kind::Push, "window", 18, 643, 538, 104, 33, 12, "OK", None},
    {19, "PushButton2", -1, Kind::Push, "window", 33, 558, 538, 79, 33, 12, "Cancel", None},
    {20, "TabPanel1", -1, Kind::TabPanel, "window", 39, 7, 142, 740, 384, 0,
     "Startup,Display,Controls,Options", None},
    {21, "QDCheckbox", -1, Kind::CheckBox, "Options", 7, 558, 186, 171, 20, 0, "Use Quickdraw", Hidden},
    {22, "GroupBox2", -1, Kind::GroupBox, "Display", 0, 25, 184, 352, 90, 12, "Prompt Field Font", None},
    {23, "SizePop", -1, Kind::Popup, "GroupBox2", 0, 100, 239, 71, 20, 14, kSizes, None},
    {24, "FontPop", -1, Kind::Popup, "GroupBox2", 1, 100, 206, 204, 26, 14, "", None},
    {25, "GroupBox11", -1, Kind::GroupBox, "Display", 1, 25, 279, 352, 106, 12, "Story Divider Font", None},
    {26, "DividerSizePop", -1, Kind::Popup, "GroupBox11", 0, 100, 337, 71, 26, 14, kSizes, None},
    {27, "DividerFontPop", -1, Kind::Popup, "GroupBox11", 1, 100, 305, 206, 27, 14, "", None},
    {28, "mydivbkcolorpk", -1, Kind::Swatch, "GroupBox11", 2, 257, 359, 15, 15, 0, "", None},
    {29, "BevelButton3", -1, Kind::Bevel, "Display", 2, 539, 184, 39, 15, 9, "Default", None},
    {30, "GroupBox1", -1, Kind::GroupBox, "Display", 3, 398, 186, 181, 180, 12, "Prompt Field Position",
     None},
    {31, "UpButton", 0, Kind::Bevel, "GroupBox1", 0, 454, 210, 27, 22, 12, "+", None},
    {32, "UpButton", 1, Kind::Bevel, "GroupBox1", 1, 454, 234, 27, 22, 12, "+", None},
    {33, "UpButton", 2, Kind::Bevel, "GroupBox1", 2, 454, 258, 27, 22, 12, "+", None},
    {34, "UpButton", 3, Kind::Bevel, "GroupBox1", 3, 454, 282, 27, 22, 12, "+", None},
    {35, "DownButton", 0, Kind::Bevel, "GroupBox1", 4, 485, 210, 27, 22, 12, "-", None},
    {36, "DownButton", 1, Kind::Bevel, "GroupBox1", 5, 485, 234, 27, 22, 12, "-", None},
    {37, "DownButton", 2, Kind::Bevel, "GroupBox1", 6, 485, 258, 27, 22, 12, "-", None},
    {38, "DownButton", 3, Kind::Bevel, "GroupBox1", 7, 485, 282, 27, 22, 12, "-", None},
    {39, "CheckBox2", -1, Kind::CheckBox, "GroupBox1", 8, 408, 334, 161, 20, 12, "Highlight Field Border",
     None},
    {40, "StaticText4", -1, Kind::Label, "GroupBox1", 9, 403, 283, 44, 20, 12, "Height:", RightAligned},
    {41, "StaticText3", -1, Kind::Label, "GroupBox1", 10, 404, 260, 43, 20, 12, "Top:", RightAligned},
    {42, "StaticText2", -1, Kind::Label, "GroupBox1", 11, 404, 236, 43, 20, 12, "Width:", RightAligned},
    {43, "StaticText5", -1, Kind::Label, "GroupBox1", 12, 404, 210, 43, 20, 12, "Left:", RightAligned},
    {44, "Dis", 3, Kind::PositionField, "GroupBox1", 13, 515, 282, 50, 20, 12, "", None},
    {45, "Dis", 2, Kind::PositionField, "GroupBox1", 14, 515, 258, 50, 20, 12, "", None},
    {46, "Dis", 1, Kind::PositionField, "GroupBox1", 15, 515, 234, 50, 20, 12, "", None},
    {47, "Dis", 0, Kind::PositionField, "GroupBox1", 16, 515, 213, 50, 20, 12, "", None},
    {48, "GroupBox3", -1, Kind::GroupBox, "Display", 4, 398, 386, 181, 99, 12, "Clock", None},
    {49, "StaticText1", -1, Kind::Label, "GroupBox3", 0, 408, 430, 37, 20, 12, "Top:", None},
    {50, "cUpButton", 0, Kind::Bevel, "GroupBox3", 1, 451, 429, 27, 22, 12, "+", None},
    {51, "CDownButton", 0, Kind::Bevel, "GroupBox3", 2, 485, 429, 27, 22, 12, "-", None},
    {52, "StaticText6", -1, Kind::Label, "GroupBox3", 3, 408, 457, 37, 20, 12, "Left:", None},
    {53, "CUpButton", 1, Kind::Bevel, "GroupBox3", 4, 451, 456, 27, 22, 12, "+", None},
    {54, "CDownButton", 1, Kind::Bevel, "GroupBox3", 5, 485, 456, 27, 22, 12, "-", None},
    {55, "CDis", 0, Kind::PositionField, "GroupBox3", 6, 516, 428, 50, 20, 12, "", None},
    {56, "CDis", 1, Kind::PositionField, "GroupBox3", 7, 516, 455, 50, 20, 12, "", None},
    {57, "ClockOnOFF_CB", -1, Kind::PressCheckBox, "GroupBox3", 8, 451, 406, 100, 20, 0, "ON", None},
    {58, "forcenumlock_cb", -1, Kind::CheckBox, "Controls", 0, 34, 389, 179, 20, 0, "Set NumLock on Win",
     None},
    {59, "zeropause_cb", -1, Kind::CheckBox, "Controls", 1, 34, 365, 179, 20, 0, "\"0\" is pause", None},
    {60, "SpeedResetBT", -1, Kind::Bevel, "Controls", 2, 165, 191, 45, 15, 9, "Default", None},
    {61, "SpeedResetBT1", -1, Kind::Bevel, "Controls", 3, 117, 191, 45, 15, 9, "Calibrate", None},
    {62, "GroupBox12", -1, Kind::GroupBox, "Controls", 4, 34, 196, 180, 168, 12, "Speeds", None},
    {63, "speedlist", -1, Kind::ListBox, "GroupBox12", 0, 39, 218, 161, 136, 12, "Move,Delay", None},
    {64, "GroupBox13", -1, Kind::GroupBox, "Options", 13, 31, 310, 294, 128, 0, "Text Processing", None},
    {65, "AllCaps_CB", -1, Kind::CheckBox, "GroupBox13", 0, 98, 334, 159, 20, 0, "Make text all caps", None},
    {66, "RemoveCRS_CB", -1, Kind::CheckBox, "GroupBox13", 1, 98, 355, 234, 17, 0, "Remove Redundant Returns",
     None},
    {67, "HideBrackets_cb", -1, Kind::CheckBox, "GroupBox13", 2, 98, 377, 159, 18, 0, "Hide text in Brackets",
     None},
    {68, "GroupBox14", -1, Kind::GroupBox, "Options", 14, 356, 310, 364, 197, 0, "ZIR NCS Options", None},
    {69, "AnchorCheckbox", -1, Kind::CheckBox, "GroupBox14", 0, 375, 359, 189, 17, 0, "Only Show Anchor Name",
     None},
    {70, "useanchorrolesCB", -1, Kind::CheckBox, "GroupBox14", 1, 375, 383, 310, 17, 0,
     "Use Achor Names from Rundown Roles", None},
    {71, "HideSCText_cb", -1, Kind::CheckBox, "GroupBox14", 2, 375, 407, 228, 18, 0,
     "Hide text in Superclips", None},
    {72, "ShowBlockPage_CB", -1, Kind::CheckBox, "GroupBox14", 3, 375, 335, 159, 18, 0, "Show page numbers",
     None},
    {73, "StaticText17", -1, Kind::Label, "GroupBox14", 4, 425, 474, 122, 20, 0, "System ID", None},
    {74, "SysID_dis", -1, Kind::Label, "GroupBox14", 5, 375, 474, 24, 20, 0, "00", None},
    {75, "UpDownArrows1", -1, Kind::Arrows, "GroupBox14", 6, 405, 473, 13, 23, 0, "", None},
    {76, "GroupBox15", -1, Kind::GroupBox, "Options", 15, 31, 186, 296, 100, 0, "General", None},
    {77, "showprogress_cb", -1, Kind::CheckBox, "GroupBox15", 0, 100, 207, 159, 32, 0, "Show Progress Bar",
     None},
    {78, "showdividers_cb", -1, Kind::CheckBox, "GroupBox15", 1, 100, 233, 159, 32, 0, "Show Story Dividers",
     None},
    {79, "warnonstartup_cb", -1, Kind::CheckBox, "Startup", 1, 29, 193, 420, 20, 0,
     "Warn on startup if system is not compatible with parameters.", None},
    {80, "forcemon_cb", -1, Kind::CheckBox, "Startup", 2, 29, 225, 351, 20, 0,
     "Force Monitors to specified resolutions at startup.", None},
    {81, "GroupBox10", -1, Kind::GroupBox, "Startup", 0, 29, 267, 696, 247, 0, "Monitors", None},
    {82, "monwb_bt", 0, Kind::Bevel, "GroupBox10", 0, 94, 447, 78, 22, 9, "White on Black", None},
    {83, "monmirror_bt", 0, Kind::ToggleBevel, "GroupBox10", 1, 176, 447, 78, 22, 9, "Mirror Off", None},
    {84, "monsetup_dis", 0, Kind::Canvas, "GroupBox10", 2, 94, 301, 160, 120, 0, "", None},
    {85, "moncontrol_bt", 0, Kind::Bevel, "GroupBox10", 3, 94, 423, 78, 22, 9, "Control Off", None},
    {86, "MonPrompt_bt", 0, Kind::Bevel, "GroupBox10", 4, 176, 423, 78, 22, 9, "Prompt Off", None},
    {87, "monwb_bt", 1, Kind::Bevel, "GroupBox10", 5, 298, 447, 78, 22, 9, "White on Black", None},
    {88, "monmirror_bt", 1, Kind::ToggleBevel, "GroupBox10", 6, 380, 447, 78, 22, 9, "Mirror Off", None},
    {89, "monsetup_dis", 1, Kind::Canvas, "GroupBox10", 7, 297, 301, 160, 120, 0, "", None},
    {90, "moncontrol_bt", 1, Kind::Bevel, "GroupBox10", 8, 298, 423, 78, 22, 9, "Control Off", None},
    {91, "MonPrompt_bt", 1, Kind::Bevel, "GroupBox10", 9, 380, 423, 78, 22, 9, "Prompt Off", None},
    {92, "monwb_bt", 2, Kind::Bevel, "GroupBox10", 10, 522, 447, 78, 22, 9, "White on Black", None},
    {93, "monmirror_bt", 2, Kind::ToggleBevel, "GroupBox10", 11, 603, 447, 78, 22, 9, "Mirror Off", None},
    {94, "monsetup_dis", 2, Kind::Canvas, "GroupBox10", 12, 521, 301, 160, 120, 0, "", None},
    {95, "moncontrol_bt", 2, Kind::Bevel, "GroupBox10", 13, 522, 423, 78, 22, 9, "Control Off", None},
    {96, "MonPrompt_bt", 2, Kind::Bevel, "GroupBox10", 14, 603, 423, 78, 22, 9, "Prompt Off", None},
    {97, "MonRes_pop", 0, Kind::Popup, "GroupBox10", 15, 94, 474, 160, 20, 0, kResolutions, Hidden},
    {98, "MonRes_pop", 1, Kind::Popup, "GroupBox10", 16, 297, 474, 160, 20, 0, kResolutions, Hidden},
    {99, "MonRes_pop", 2, Kind::Popup, "GroupBox10", 17, 521, 474, 160, 20, 0, kResolutions, Hidden},
    {100, "StaticText14", -1, Kind::Label, "Display", 5, 277, 336, 94, 20, 0, "Font Color", None},
    {101, "StaticText15", -1, Kind::Label, "Display", 6, 277, 358, 94, 20, 0, "Back Color", None},
    {102, "mydivtextcolorpk", -1, Kind::Swatch, "Display", 7, 257, 336, 15, 15, 0, "", None},
    {103, "minmon_pop", -1, Kind::Popup, "Startup", 3, 452, 194, 80, 20, 0, "1,2,3", None},
    {104, "StaticText18", -1, Kind::Label, "Startup", 4, 543, 194, 182, 20, 0, "Minimum Monitors", None},
    {105, "StaticText19", -1, Kind::Label, "Options", 16, 579, 215, 141, 20, 0, "Thread Priority", None},
    {106, "Thread_pop", -1, Kind::Popup, "Options", 17, 511, 215, 61, 20, 0, "1,2,3,4,5,6,7,8,9,10", None},
};

// The order must match TabPanel1's caption "Startup,Display,Controls,Options". Layer i is shown
// only while tab i is current, so a mismatch would show one tab's controls under another tab.
const QStringList kTabs{QStringLiteral("Startup"), QStringLiteral("Display"), QStringLiteral("Controls"),
                        QStringLiteral("Options")};

// The tab controls sit in a layer over the tab panel's page area, clear of
// its tab bar, so the tabs stay clickable.
const QRect kTabLayer(7, 176, 740, 350);

// Names are compared case-folded, so the form's "CUpButton" (index 1) and "cUpButton" (index 0)
// land in the same list, and members() finds both under "cUpButton".
QString key(const QString& name) {
    return name.toCaseFolded();
}

// The container a control is drawn in: a group box draws only its frame and
// its controls belong to the group's own container, so a control reaching
// past its group's edge is not clipped.
QString layerOf(const QString& container) {
    // Only one level is resolved. This works because every group box in the table sits in a tab, a
    // page or the window, never in another group. For example, "mysqliped" is in GroupBox9, so it
    // is placed in "PP1". A name that is not a group box is returned unchanged.
    for (const FormEntry& e : kForm)
        if (e.kind == Kind::GroupBox && container == QLatin1String(e.name))
            return QString::fromLatin1(e.container);
    return container;
}

// The sizes are in pixels. A size of 0 keeps the widget's own font, so those controls follow the
// system size.
QFont sized(QFont font, int size) {
    if (size > 0)
        font.setPixelSize(size);
    return font;
}

QStringList rowsOf(const char* caption) {
    // An empty caption gives no rows at all. Splitting "" would give one empty row, which would
    // add a blank item to FontPop or DividerFontPop.
    const QString text = QString::fromUtf8(caption);
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char(','));
}

QPushButton* bevelButton(QWidget* parent) {
    auto* b = new BevelButton(QString(), parent);
    // Bevel buttons are small; the frame must not eat their caption.
    b->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; }"));
    return b;
}

} // namespace

// The parent widget for a container name, after group boxes are mapped to their own container.
QWidget* Prefswin::containerFor(const QString& container) const {
    const QString layer = layerOf(container);
    if (layer == QLatin1String("window"))
        return const_cast<Prefswin*>(this);
    if (layer == QLatin1String("PP0"))
        return PP->page(0);
    if (layer == QLatin1String("PP1"))
        return PP->page(1);
    // A tab name picks its layer by position in kTabs, so this needs m_tabLayers to be filled
    // already. Any name that is not known falls back to the window itself.
    const int tab = int(kTabs.indexOf(layer));
    return tab >= 0 ? m_tabLayers[size_t(tab)] : const_cast<Prefswin*>(this);
}

// Builds one control from its entry, places it, and registers it for control(). Entries are
// handled in table order, so PP and the tab layers exist before any entry that names "PP0", "PP1"
// or a tab.
void Prefswin::createControl(const FormEntry& e) {
    QWidget* parent = containerFor(QString::fromLatin1(e.container));
    const QString caption = QString::fromUtf8(e.caption);
    QWidget* w = nullptr;
    switch (e.kind) {
    case Kind::Label: {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setText(caption);
        label->setWordWrap(e.flags & Wraps);
        // A wrapping label is aligned to the top so that its first line stays in place when the
        // text grows. The other labels are centred vertically.
        label->setAlignment((e.flags & RightAligned ? Qt::AlignRight : Qt::AlignLeft) |
                            (e.flags & Wraps ? Qt::AlignTop : Qt::AlignVCenter));
        w = label;
        break;
    }
    case Kind::CheckBox:
        w = new QCheckBox(caption, parent);
        break;
    case Kind::PressCheckBox: {
        auto* box = new MouseDownCheckBox(parent);
        box->setText(caption);
        w = box;
        break;
    }
    case Kind::GroupBox:
        w = new QGroupBox(caption, parent);
        break;
    case Kind::Bevel:
    case Kind::ToggleBevel: {
        auto* b = bevelButton(parent);
        b->setText(caption);
        // ToggleBevel differs from Bevel only in being checkable; the three mirror buttons use it.
        b->setCheckable(e.kind == Kind::ToggleBevel);
        w = b;
        break;
    }
    case Kind::Popup: {
        auto* popup = new QComboBox(parent);
        popup->addItems(rowsOf(e.caption));
        w = popup;
        break;
    }
    case Kind::TextField:
        w = new QLineEdit(parent);
        break;
    case Kind::PositionField:
        w = new PositionField(parent);
        break;
    case Kind::Push: {
        auto* b = new QPushButton(caption, parent);
        // With auto-default off, a focused OK or Cancel does not take the default role from the
        // flags that bindControls sets.
        b->setAutoDefault(false);
        w = b;
        break;
    }
    case Kind::Swatch: {
        auto* swatch = new KDcolorPicker(parent);
        // Every swatch starts black until the window's loading sets its colour.
        swatch->mycolor = 0x000000;
        w = swatch;
        break;
    }
    case Kind::PagePanel:
        // PP is set here rather than in bindControls, because containerFor reads it for the PP0
        // and PP1 entries that follow in the table.
        w = PP = new PagePanel(2, parent);
        break;
    case Kind::TabPanel: {
        auto* tabs = new QTabWidget(parent);
        for (const QString& tab : rowsOf(e.caption))
            tabs->addTab(new QWidget, tab);
        w = TabPanel1 = tabs;
        break;
    }
    case Kind::ListBox: {
        // Starts with 0 rows and 2 columns, with the column headers taken from the caption
        // ("Move", "Delay").
        auto* list = new QTableWidget(0, 2, parent);
        list->setHorizontalHeaderLabels(rowsOf(e.caption));
        list->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        list->horizontalHeader()->setSectionsClickable(false);
        list->verticalHeader()->hide();
        list->setShowGrid(false);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setSortingEnabled(false);
        list->setDragEnabled(false);
        w = list;
        break;
    }
    case Kind::Arrows:
        w = new UpDownArrows(parent);
        break;
    case Kind::Canvas:
        w = new PreviewCanvas(parent);
        // A canvas takes no focus, so the tab order skips it.
        w->setFocusPolicy(Qt::NoFocus);
        break;
    }
    w->setObjectName(QString::fromLatin1(e.name));
    w->setFont(sized(w->font(), e.textSize));
    // The geometry is converted from window coordinates into the parent's coordinates. For
    // example, QDCheckbox at (558, 186) sits in the Options layer at (7, 176), so it ends up at
    // (551, 10). This relies on each parent already being placed.
    const QPoint origin = parent == this ? QPoint() : parent->mapTo(this, QPoint());
    w->setGeometry(QRect(e.left, e.top, e.width, e.height).translated(-origin));
    if (e.flags & Hidden)
        w->hide();
    // Controls that share a name are appended in creation order. Their "zirIndex" property, not
    // their position in this list, tells them apart.
    m_controls[key(QString::fromLatin1(e.name))].push_back(w);
    w->setProperty("zirIndex", e.index);
}

// The first control registered under the name whose index matches. The default index of -1 finds a
// single control, while a member of an array must be asked for by its own index.
QWidget* Prefswin::control(const QString& name, int index) const {
    const auto it = m_controls.constFind(key(name));
    if (it == m_controls.constEnd())
        return nullptr;
    for (QWidget* w : *it)
        if (w->property("zirIndex").toInt() == index)
            return w;
    return nullptr;
}

// Builds the whole form in table order, then binds the members. The handlers are connected later
// by the constructor, so nothing fires while the form is built.
void Prefswin::CreateControls() {
    for (const FormEntry& e : kForm) {
        createControl(e);
        if (e.kind == Kind::TabPanel) {
            for (int i = 0; i < int(kTabs.size()); ++i) {
                // The layers are children of the window created after TabPanel1, so they stack
                // above it. They cover the page area only, which leaves the tab bar clickable.
                auto* layer = new QWidget(this);
                layer->setGeometry(kTabLayer);
                // Only the first layer is visible at the start, matching the tab panel's first
                // tab.
                layer->setVisible(i == 0);
                m_tabLayers.push_back(layer);
            }
        }
    }
    // A group box only frames its controls: it sits under every other
    // control of its container, or a button reaching into its frame (the
    // speed buttons, the position editors' "Default") would lose its clicks.
    for (const FormEntry& e : kForm)
        if (e.kind == Kind::GroupBox)
            if (QWidget* group = control(QString::fromLatin1(e.name), e.index))
                group->lower();
    // Runs after every entry exists, because the members look the controls up by name.
    bindControls();
    // Keyboard order: by container, then by the form's key order.
    std::vector<const FormEntry*> order;
    for (const FormEntry& e : kForm)
        order.push_back(&e);
    // The sort is stable, so entries with the same keyOrder keep their table order.
    std::stable_sort(order.begin(), order.end(),
                     [](const FormEntry* a, const FormEntry* b) { return a->keyOrder < b->keyOrder; });
    // Each container gets its own chain: every focusable control is linked after the previous one
    // in the same container. In GroupBox1, for example, Tab runs through the up buttons, the down
    // buttons and CheckBox2, then Dis 3, 2, 1 and 0, because those entries carry keyOrder 13 to 16
    // in that order.
    std::map<QString, QWidget*> lastIn;
    for (const FormEntry* e : order) {
        QWidget* w = control(QString::fromLatin1(e->name), e->index);
        // Controls that take no focus, such as labels and canvases, are left out of the chain and
        // do not break it.
        if (!w || w->focusPolicy() == Qt::NoFocus)
            continue;
        // This is a reference into the map, so assigning to last below updates that container's
        // chain end.
        QWidget*& last = lastIn[QString::fromLatin1(e->container)];
        if (last)
            setTabOrder(last, w);
        last = w;
    }
}

namespace {

// Looks up a single control by name with qobject_cast. The result is nullptr when no such control
// exists or its class differs from T.
template <class T> T* one(const Prefswin* win, const char* name) {
    return qobject_cast<T*>(win->control(QString::fromLatin1(name)));
}

// Looks up a single control through dynamic_cast. It is used for the swatches and the arrows.
template <class T> T* plain(const Prefswin* win, const char* name) {
    return dynamic_cast<T*>(win->control(QString::fromLatin1(name)));
}

// Looks up indices 0..count-1 of an array in order. An index with no control, or with a control of
// another class, leaves nullptr in its slot.
template <class T> std::vector<T*> members(const Prefswin* win, const char* name, int count) {
    std::vector<T*> v;
    for (int i = 0; i < count; ++i)
        v.push_back(dynamic_cast<T*>(win->control(QString::fromLatin1(name), i)));
    return v;
}

} // namespace

// Binds every named member to its control by name. PP and TabPanel1 are already set by
// createControl.
void Prefswin::bindControls() {
    GroupBox7 = one<QGroupBox>(this, "GroupBox7");
    rootfolderdis = one<QLabel>(this, "rootfolderdis");
    BevelButton2 = one<QPushButton>(this, "BevelButton2");
    AutoRefreshCheck = one<QCheckBox>(this, "AutoRefreshCheck");
    StaticText9 = one<QLabel>(this, "StaticText9");
    GroupBox9 = one<QGroupBox>(this, "GroupBox9");
    mysqliped = one<QLineEdit>(this, "mysqliped");
    mysqlported = one<QLineEdit>(this, "mysqlported");
    StaticText8 = one<QLabel>(this, "StaticText8");
    StaticText7 = one<QLabel>(this, "StaticText7");
    myrelayiped = one<QLineEdit>(this, "myrelayiped");
    myrelayported = one<QLineEdit>(this, "myrelayported");
    StaticText10 = one<QLabel>(this, "StaticText10");
    StaticText11 = one<QLabel>(this, "StaticText11");
    GroupBox6 = one<QGroupBox>(this, "GroupBox6");
    SysPop = one<QComboBox>(this, "SysPop");
    PushButton1 = one<QPushButton>(this, "PushButton1");
    PushButton2 = one<QPushButton>(this, "PushButton2");
    // Both buttons carry the default-button flag; Return presses Cancel
    // (keyPressEvent, and eventFilter while OK has the focus). Cancel takes
    // no focus from a click, so a number typed into a position field is not
    // applied by the click's focus move.
    PushButton1->setDefault(true);
    PushButton1->installEventFilter(this);
    PushButton2->setDefault(true);
    PushButton2->setFocusPolicy(Qt::TabFocus);
    QDCheckbox = one<QCheckBox>(this, "QDCheckbox");
    GroupBox2 = one<QGroupBox>(this, "GroupBox2");
    SizePop = one<QComboBox>(this, "SizePop");
    FontPop = one<QComboBox>(this, "FontPop");
    GroupBox11 = one<QGroupBox>(this, "GroupBox11");
    DividerSizePop = one<QComboBox>(this, "DividerSizePop");
    DividerFontPop = one<QComboBox>(this, "DividerFontPop");
    mydivbkcolorpk = plain<KDcolorPicker>(this, "mydivbkcolorpk");
    BevelButton3 = one<QPushButton>(this, "BevelButton3");
    GroupBox1 = one<QGroupBox>(this, "GroupBox1");
    // Indices 0..3 hold the Left, Width, Top and Height rows of the prompt field, as the loop in
    // connectHandlers expects.
    UpButton = members<QPushButton>(this, "UpButton", 4);
    DownButton = members<QPushButton>(this, "DownButton", 4);
    CheckBox2 = one<QCheckBox>(this, "CheckBox2");
    StaticText4 = one<QLabel>(this, "StaticText4");
    StaticText3 = one<QLabel>(this, "StaticText3");
    StaticText2 = one<QLabel>(this, "StaticText2");
    StaticText5 = one<QLabel>(this, "StaticText5");
    // Dis[i] is the field at index i, not at its table position. The table creates Dis 3 first,
    // but control() selects by index.
    Dis = members<PositionField>(this, "Dis", 4);
    GroupBox3 = one<QGroupBox>(this, "GroupBox3");
    StaticText1 = one<QLabel>(this, "StaticText1");
    // Index 1 is registered as "CUpButton" and is found here only because of case folding.
    cUpButton = members<QPushButton>(this, "cUpButton", 2);
    CDownButton = members<QPushButton>(this, "CDownButton", 2);
    StaticText6 = one<QLabel>(this, "StaticText6");
    CDis = members<PositionField>(this, "CDis", 2);
    ClockOnOFF_CB = one<QCheckBox>(this, "ClockOnOFF_CB");
    forcenumlock_cb = one<QCheckBox>(this, "forcenumlock_cb");
    zeropause_cb = one<QCheckBox>(this, "zeropause_cb");
    SpeedResetBT = one<QPushButton>(this, "SpeedResetBT");
    SpeedResetBT1 = one<QPushButton>(this, "SpeedResetBT1");
    GroupBox12 = one<QGroupBox>(this, "GroupBox12");
    speedlist = one<QTableWidget>(this, "speedlist");
    GroupBox13 = one<QGroupBox>(this, "GroupBox13");
    AllCaps_CB = one<QCheckBox>(this, "AllCaps_CB");
    RemoveCRS_CB = one<QCheckBox>(this, "RemoveCRS_CB");
    HideBrackets_cb = one<QCheckBox>(this, "HideBrackets_cb");
    GroupBox14 = one<QGroupBox>(this, "GroupBox14");
    AnchorCheckbox = one<QCheckBox>(this, "AnchorCheckbox");
    useanchorrolesCB = one<QCheckBox>(this, "useanchorrolesCB");
    HideSCText_cb = one<QCheckBox>(this, "HideSCText_cb");
    ShowBlockPage_CB = one<QCheckBox>(this, "ShowBlockPage_CB");
    StaticText17 = one<QLabel>(this, "StaticText17");
    StaticText17->setToolTip(QStringLiteral("System ID for use with ZIR NCS"));
    SysID_dis = one<QLabel>(this, "SysID_dis");
    UpDownArrows1 = plain<UpDownArrows>(this, "UpDownArrows1");
    GroupBox15 = one<QGroupBox>(this, "GroupBox15");
    showprogress_cb = one<QCheckBox>(this, "showprogress_cb");
    showdividers_cb = one<QCheckBox>(this, "showdividers_cb");
    warnonstartup_cb = one<QCheckBox>(this, "warnonstartup_cb");
    forcemon_cb = one<QCheckBox>(this, "forcemon_cb");
    GroupBox10 = one<QGroupBox>(this, "GroupBox10");
    // The three monitor columns, each indexed 0..2 in the same left-to-right order across all six
    // arrays.
    monwb_bt = members<QPushButton>(this, "monwb_bt", 3);
    monmirror_bt = members<QPushButton>(this, "monmirror_bt", 3);
    monsetup_dis = members<PreviewCanvas>(this, "monsetup_dis", 3);
    moncontrol_bt = members<QPushButton>(this, "moncontrol_bt", 3);
    MonPrompt_bt = members<QPushButton>(this, "MonPrompt_bt", 3);
    MonRes_pop = members<QComboBox>(this, "MonRes_pop", 3);
    StaticText14 = one<QLabel>(this, "StaticText14");
    StaticText15 = one<QLabel>(this, "StaticText15");
    mydivtextcolorpk = plain<KDcolorPicker>(this, "mydivtextcolorpk");
    minmon_pop = one<QComboBox>(this, "minmon_pop");
    StaticText18 = one<QLabel>(this, "StaticText18");
    StaticText19 = one<QLabel>(this, "StaticText19");
    Thread_pop = one<QComboBox>(this, "Thread_pop");
}

// Called last by the constructor, after the loading. The Qt change signals, such as
// currentIndexChanged, also fire when code changes a value, so connecting earlier would run the
// handlers while the form is filled.
void Prefswin::connectHandlers() {
    connect(BevelButton2, &QPushButton::clicked, this, [this] { BevelButton2_Action(); });
    connect(SysPop, &QComboBox::currentIndexChanged, this, [this] { SysPop_Change(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(SizePop, &QComboBox::currentIndexChanged, this, [this] { SizePop_Change(); });
    connect(FontPop, &QComboBox::currentIndexChanged, this, [this] { FontPop_Change(); });
    connect(DividerSizePop, &QComboBox::currentIndexChanged, this, [this] { DividerSizePop_Change(); });
    connect(DividerFontPop, &QComboBox::currentIndexChanged, this, [this] { DividerFontPop_Change(); });
    // Swatches, position fields and the clock box report through plain callback members rather
    // than signals. The window's destructor clears these callbacks before its children are torn
    // down.
    mydivbkcolorpk->MouseDown = [this](int x, int y) { return mydivbkcolorpk_MouseDown(x, y); };
    connect(BevelButton3, &QPushButton::clicked, this, [this] { BevelButton3_Action(); });
    for (int i = 0; i < 4; ++i) {
        // Each lambda copies i, so every button calls its handler with its own row.
        connect(UpButton[size_t(i)], &QPushButton::clicked, this, [this, i] { UpButton_Action(i); });
        connect(DownButton[size_t(i)], &QPushButton::clicked, this, [this, i] { DownButton_Action(i); });
    }
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2_Action(); });
    for (int i = 3; i >= 0; --i) {
        // The key handler's result is passed back to the field. isDigitKey's filter is applied by
        // Dis_KeyDown, which is defined elsewhere.
        Dis[size_t(i)]->KeyDown = [this, i](const QString& k) { return Dis_KeyDown(i, k); };
        Dis[size_t(i)]->LostFocus = [this, i] { Dis_LostFocus(i); };
    }
    for (int i = 0; i < 2; ++i) {
        connect(cUpButton[size_t(i)], &QPushButton::clicked, this, [this, i] { cUpButton_Action(i); });
        connect(CDownButton[size_t(i)], &QPushButton::clicked, this, [this, i] { CDownButton_Action(i); });
    }
    for (int i = 0; i < 2; ++i) {
        CDis[size_t(i)]->KeyDown = [this, i](const QString& k) { return CDis_KeyDown(i, k); };
        CDis[size_t(i)]->LostFocus = [this, i] { CDis_LostFocus(i); };
    }
    // The static_cast relies on ClockOnOFF_CB having been created as a MouseDownCheckBox, from its
    // PressCheckBox entry.
    static_cast<MouseDownCheckBox*>(ClockOnOFF_CB)->MouseDown = [this](int x, int y) {
        return ClockOnOFF_CB_MouseDown(x, y);
    };
    connect(SpeedResetBT, &QPushButton::clicked, this, [this] { SpeedResetBT_Action(); });
    connect(SpeedResetBT1, &QPushButton::clicked, this, [this] { SpeedResetBT1_Action(); });
    connect(UpDownArrows1, &UpDownArrows::Down, this, [this] { UpDownArrows1_Down(); });
    connect(UpDownArrows1, &UpDownArrows::Up, this, [this] { UpDownArrows1_Up(); });
    for (int i = 0; i < 3; ++i) {
        connect(monwb_bt[size_t(i)], &QPushButton::clicked, this, [this, i] { monwb_bt_Action(i); });
        connect(monmirror_bt[size_t(i)], &QPushButton::clicked, this, [this, i] { monmirror_bt_Action(i); });
        // The canvas calls this while it paints, so the preview is drawn by the window for its
        // column.
        monsetup_dis[size_t(i)]->Paint = [this, i](QPainter& g) { monsetup_dis_Paint(i, g); };
        connect(moncontrol_bt[size_t(i)], &QPushButton::clicked, this,
                [this, i] { moncontrol_bt_Action(i); });
        connect(MonPrompt_bt[size_t(i)], &QPushButton::clicked, this, [this, i] { MonPrompt_bt_Action(i); });
        // Every pick counts, also of the row shown already: the row shown
        // may be the mode in use while the stored ideal is another.
        connect(MonRes_pop[size_t(i)], &QComboBox::activated, this, [this, i] { MonRes_pop_Change(i); });
    }
    mydivtextcolorpk->MouseDown = [this](int x, int y) { return mydivtextcolorpk_MouseDown(x, y); };
    // Tab switches show the matching layer, because the tab pages themselves hold no controls.
    connect(TabPanel1, &QTabWidget::currentChanged, this, [this](int tab) { onTabChanged(tab); });
}

// Shows only the layer at the tab's index. An index of -1 (no current tab) hides them all.
void Prefswin::onTabChanged(int tab) {
    for (int i = 0; i < int(m_tabLayers.size()); ++i)
        m_tabLayers[size_t(i)]->setVisible(i == tab);
}

// The monitor buttons and resolution popups take their captions and rows
// from the monitor descriptors once the controls exist.
void Prefswin::openControls() {
    // Runs before Event_Open in the constructor and before any handler is connected, so setting
    // the captions here triggers no action.
    for (int i = 0; i < 3; ++i) {
        monwb_bt_Open(i);
        monmirror_bt_Open(i);
        moncontrol_bt_Open(i);
        MonPrompt_bt_Open(i);
    }
    // The resolution popups are filled in a second pass, after all four kinds of buttons in every
    // column have their captions.
    for (int i = 0; i < 3; ++i)
        MonRes_pop_Open(i);
}
