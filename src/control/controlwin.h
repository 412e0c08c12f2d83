#pragma once
// The operator's console window: the folder page with the prompting order
// and the source list, the newsroom page with the rundown grid, the run
// status strip, the timers and the relay socket.

#include "app/basictypes.h"
#include "control/answerretries.h"
#include "widgets/asyncdragwindow.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QTcpSocket;
class QTextEdit;
class QTimer;
class BevelButton;
class CGridSort;
class CountingBox;
class DatabaseCursor;
class Label;
class ListBox;
class PagePanel;
class PopupMenu;
class RDColumn;
class RelayLink;
class RelayFields;
class RectangleShape;
class Separator;
class StyleGridPicture;
class UpDownArrows;
class kdpopmenu;
namespace platform {
class OpenBox;
}

class Controlwin : public AsyncDragWindow {
    Q_OBJECT
public:
    // The one control window, created and opened on first use.
    static Controlwin* instance();
    static bool exists();
    ~Controlwin() override;

    // Size of the form's content area as designed.
    static constexpr int kDesignWidth = 587;
    static constexpr int kDesignHeight = 489;
    // The only width the operator may give the window.
    static constexpr int kUserWidth = 582;

    // Properties shared by the operations.
    std::shared_ptr<Dictionary> rundict;
    std::shared_ptr<Dictionary> dirdict;
    QString myrdparentid;
    QStringList rdcomsplit;
    std::shared_ptr<CIDictionary<int>> mycoldict;
    std::vector<std::shared_ptr<RDColumn>> mycolumns;
    int mordercol = 0;
    int mstatecol = 0;
    bool autopage = false;
    std::shared_ptr<StyleGridPicture> arrow_p;
    std::shared_ptr<StyleGridPicture> redx_p;
    std::shared_ptr<StyleGridPicture> arrowdwn_p;
    bool rdcntrlisready = false;

    // The form, in creation order.
    PagePanel* PagePanel1 = nullptr;
    Label* curdirdis = nullptr;
    BevelButton* choosedir_bt = nullptr;
    Separator* Separator1 = nullptr;
    PopupMenu* EdFilterPop = nullptr;
    Label* edfilterlabel = nullptr;
    ListBox* rundownlist = nullptr;
    ListBox* dirlist = nullptr;
    BevelButton* BevelButton1 = nullptr;
    BevelButton* BevelButton2 = nullptr;
    BevelButton* BevelButton3 = nullptr;
    BevelButton* runlistbt = nullptr;
    BevelButton* shiftupbt = nullptr;
    BevelButton* BevelButton4 = nullptr;
    BevelButton* Edit_bt = nullptr;
    BevelButton* BevelButton5 = nullptr;
    BevelButton* BevelButton6 = nullptr;
    BevelButton* BevelButton7 = nullptr;
    BevelButton* BevelButton8 = nullptr;
    BevelButton* Jumpbt = nullptr;
    kdpopmenu* showday = nullptr;
    kdpopmenu* showtime = nullptr;
    Separator* Separator2 = nullptr;
    Label* StaticText3 = nullptr;
    Label* StaticText4 = nullptr;
    QCheckBox* LoopBox = nullptr;
    PopupMenu* timepop = nullptr;
    QTextEdit* clipsub1 = nullptr;
    CGridSort* rundown = nullptr;
    PopupMenu* RDMpop = nullptr;
    PopupMenu* rdspop = nullptr;
    PopupMenu* rdpop = nullptr;
    PopupMenu* Daypop = nullptr;
    Label* rdsfolderid = nullptr;
    Label* rdmfolderid = nullptr;
    Label* rdid = nullptr;
    BevelButton* runlistbt2 = nullptr;
    BevelButton* Jumpbt2 = nullptr;
    QCheckBox* LoopBox2 = nullptr;
    BevelButton* New_bt = nullptr;
    BevelButton* BevelButton9 = nullptr;
    QCheckBox* syscntrl_cb = nullptr;
    QPushButton* PushButton1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    Label* speeddis = nullptr;
    Label* StaticText1 = nullptr;
    Label* Statustext = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* refdir_timer = nullptr;
    QPushButton* PushButton2 = nullptr;
    QTextEdit* curfile_dis = nullptr;
    BevelButton* SwitchSys_bt = nullptr;
    QPushButton* PushButton3 = nullptr;
    Label* StaticText2 = nullptr;
    Label* mfolderid = nullptr;
    Label* sfolderid = nullptr;
    // The relay link owns its socket and timers; the three names below are
    // its parts, for the handlers and the tests.
    RelayLink* relaylink = nullptr;
    QTcpSocket* relaysock = nullptr;
    RectangleShape* relaycon_dis = nullptr;
    QTimer* recon = nullptr;
    UpDownArrows* LittleArrows1 = nullptr;
    QTimer* RelayTimer = nullptr;

    // The content area that holds the form below the menu bar.
    QWidget* content() const { return m_content; }

    // Control event handlers.
    void choosedir_bt_Open();
    void choosedir_bt_Action();
    void EdFilterPop_Change();
    bool rundownlist_CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int column);
    bool rundownlist_KeyDown(const QString& key);
    void rundownlist_GotFocus();
    void rundownlist_DoubleClick();
    bool rundownlist_MouseDown(int x, int y);
    void rundownlist_Change();
    void rundownlist_LostFocus();
    void dirlist_Open();
    bool dirlist_CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int column);
    void dirlist_GotFocus();
    void dirlist_DoubleClick();
    bool dirlist_MouseDown(int x, int y);
    void dirlist_Change();
    void dirlist_LostFocus();
    void BevelButton1_Open();
    void BevelButton1_Action();
    void BevelButton2_Action();
    void BevelButton3_Action();
    void runlistbt_Action();
    void shiftupbt_Action();
    void BevelButton4_Action();
    void Edit_bt_Action();
    void BevelButton5_Open();
    void BevelButton5_Action();
    void BevelButton6_Open();
    void BevelButton6_Action();
    void BevelButton7_Action();
    void BevelButton8_Open();
    void BevelButton8_Action();
    void Jumpbt_Action();
    void showday_Open();
    void showday_Change();
    void showtime_Change();
    void StaticText3_Open();
    void StaticText4_Open();
    void timepop_Change();
    void rundown_ControlCreated();
    bool rundown_ColumnHeaderMouseClick(int column);
    void RDMpop_Change();
    void RDMpop_Open();
    void rdspop_Change();
    void rdpop_Change();
    void Daypop_Change();
    void runlistbt2_Action();
    void Jumpbt2_Action();
    void New_bt_Action();
    void BevelButton9_Open();
    void BevelButton9_Action();
    void syscntrl_cb_Action();
    void syscntrl_cb_Open();
    void PushButton1_Action();
    bool Statustext_MouseDown(int x, int y);
    void Timer1_Action();
    void refdir_timer_Action();
    void PushButton2_Action();
    void SwitchSys_bt_Action();
    void PushButton3_Action();
    void relaysock_Connected();
    void relaysock_Error();
    void recon_Action();
    void LittleArrows1_Up();
    void LittleArrows1_Down();

    // Menu items of the window's menu bar, by name.
    QAction* MenuPrompter() const;
    QAction* MenuPrefs() const;
    QAction* MenuBlank2() const;
    QAction* MenuAddAll() const;
    QAction* MenuReplace() const;
    QAction* MenuAddEnd() const;
    QAction* MenuAddItem() const;
    QAction* Blank4(int index) const;
    QAction* MenuHLDwn() const;
    QAction* MenuHLUp() const;
    QAction* UntitledSeparator() const;
    QAction* MenuItemDwn() const;
    QAction* MenuRestartItem() const;
    QAction* MenuItemUp() const;
    QAction* menupgdwn() const;
    QAction* MENUPGup() const;
    QAction* MenuBreak() const;
    QAction* MenuSave() const;
    QAction* MenuOpen() const;
    QAction* Bnak4() const;
    QAction* MenuStartPrompt() const;
    QAction* UntitledMenu0() const;
    QAction* EditClear() const;
    QAction* EditPaste() const;
    QAction* EditCopy() const;
    QAction* EditCut() const;
    QAction* UntitledMenu1() const;
    QAction* EditUndo() const;
    QAction* UntitledMenu2() const;
    QAction* FileQuit() const;
    QAction* Menuabout() const;
    QAction* UntitledMenu3() const;

    void AddMenuHandlers(Controlwin* window);
    // The menu bar hands a chosen item here while this window is active; the
    // result is the bound action's answer, false when nothing is bound.
    Q_INVOKABLE bool menuAction(const QString& name);

    // Window events.
    Q_INVOKABLE void Event_EnableMenuItems();
    bool Event_KeyDown(const QString& key);
    bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);
    void Event_Deactivate();

    // Menu actions.
    bool _MenuOpen_Action();
    bool _MenuSave_Action();
    bool _MenuAddItem_Action();
    bool _MenuAddEnd_Action();
    bool _MenuAddAll_Action();
    bool _MenuReplace_Action();
    bool _MenuHLUp_Action();
    bool _MenuHLDwn_Action();

    // Methods.
    void refreshdir();
    void addtorundown();
    void removerundown();
    void shiftrow(const QString& direction);
    void gonextscript();
    // Makes the script the next hand-off will load ready ahead of it.
    void preparenextscript();
    // A story went on air empty, or the run stopped, because the newsroom
    // database could not give the story's script (`reason`, the database's
    // message). One box at a time, as for relay failures: while it is up,
    // further stories are logged and counted in it.
    enum class UnreadOutcome { OnAirEmpty, RunStopped };
    void scriptNotRead(const QString& story, const QString& reason, UnreadOutcome outcome);
    // The story named as on air went on air without its text, the database
    // having failed to give it (a story named on air since clears it): a run
    // that stops there leaves nothing named, as nothing of a story is on air.
    bool onAirUnread = false;
    // A rundown load could not reach the database (`reason`, its message):
    // the grid keeps what it showed, and the operator is told so in a box of
    // the same kind, further failed loads counted in it.
    void rundownNotLoaded(const QString& rundown, const QString& reason);
    // The rundown popups, from the outside in, whose refill reads the rows
    // of the next one.
    enum class PopupRead { None, MasterFolders, SubFolders, Rundowns };
    // Whether a refill of the rundown popup `popup` ends with its read
    // (`set`, none when it failed). When the database could not be
    // reached, or a run is on air, the operator is told in a box of the
    // same kind and the popups keep their rows (true); a refill the
    // database could not reach is made again once it answers. A read that
    // worked, or failed otherwise, goes on as ever (false).
    bool popupReadFailed(const std::shared_ptr<DatabaseCursor>& set, PopupRead popup);
    // An item's skip could not be written while the database could not be
    // reached or a run is on air: a box of the same kind saying `text`,
    // the failure logged as "`failed`: `report`", further failures logged
    // and counted in it.
    void skipNotWritten(const QString& text, const QString& failed, const QString& report);
    // Connecting to the newsroom database failed (`text`, the message);
    // outside a run it is told in a box that waits for OK. On air it is
    // told in a box of the same kind as above, and the connect is made
    // again once the server answers.
    void connectNotMade(const QString& text);
    // A connect was made: what waited for the database runs now.
    void connectMade();
    void setat(int index, int value);
    void startprompting();
    void addtoend();
    void rdreplace();
    void rdaddall();
    void pageup();
    void pagedown();
    void setsystemdisplay();
    void scanroot();
    void scanday(const QString& day);
    void scanfolder(const FolderItem& folder);
    void scriptfromclip();
    void domfolderlist();
    void dosfolderlist();
    void scandbfolder(const QString& masterid, const QString& subid);
    void parserelay();
    void docommand(const QString& line);
    void dordsfolderlist();
    void dordmfolderlist();
    void scanrddbfolder(const QString& mainid, const QString& subid);
    void refreshrd();
    // Loads rundown `id` into the grid. It becomes the rundown the program
    // works with (myrdparentid; with `chosenInPopup` the hidden rundown
    // caption too) once its rows are in hand, or once the database has
    // answered that it has none. A load that cannot reach the database
    // leaves the grid and the id as they were, and is made once the
    // database answers.
    void loadRundown(const QString& id, bool chosenInPopup = false);
    // A rundown asked for: in the rundown popup, or by the relay server
    // with the folders its popups are to show once it is loaded.
    struct RundownFolders {
        QString master;
        QString sub;
    };
    struct AskedRundown {
        QString id;
        bool chosenInPopup = false;
        std::optional<RundownFolders> relayFolders;
    };
    void loadRundown(const AskedRundown& asked);
    void initcolumns();
    void sortall();
    void dosetstate(int row, const QString& state);
    void doautopage(int value);
    void initstyles();
    void initrow(int row);
    void setcellstate(int column, int row, const QString& letter, bool settext);
    void showcelltrigger(int row, const QString& field);
    void doskip();
    void setskip(bool skip);
    void relay(const QString& line);
    // Asks the relay link to connect to the endpoint the settings hold now.
    void connectrelay();
    void setcolumns();
    void gonextnrsscript();
    // In the scroll thread: returns once no rundown load is filling the grid
    // (at most a few seconds).
    void waitForRundownFill();
    void refreshautopage();
    void getroles();
    void gopreviousnrsscript();
    void gopreviousscript();
    void jumpnextnrsscript();
    void jumppreviousnrsscript();

    // Run control: keeps the on-air row number inside a prompting order
    // that lost rows during a run.
    void rundownlist_RowsRemoved();

protected:
    QString whichfocus;
    QString Edlevelfilter = QStringLiteral("0");
    bool ampopulating = false;

    void GetEdLevels();

    void Event_Open() override;
    void Event_Close() override;

    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void _CreateControls2();

    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Controlwin();

    // Where each visible control sits in the designed form and which window
    // edges it keeps its distance to, so a change of height lays it out again.
    struct Placement {
        QWidget* widget;
        QRect design;
        QPoint parentOrigin;
        bool left, top, right, bottom;
    };
    template <class W>
    W* place(W* widget, QWidget* parent, int left, int top, int width, int height, const char* locks);
    void layoutContent();
    // Filling a new order row from source row s; taking source row s out.
    void fillorderrow(int orderrow, int sourcerow);
    void takesourcerow(int sourcerow);
    void offeragain(const QString& name);
    bool isDatabaseType() const;

    // Relay lines: one rundown or system command each.
    void relayInsert(const RelayFields& fields);
    void relayUpdate(const RelayFields& fields);
    void relayUpdate2(const RelayFields& fields);
    void relayOrder(const RelayFields& fields);
    void relayAutopage(const RelayFields& fields);
    void relayDelete(const RelayFields& fields);
    void relayState(const RelayFields& fields);
    void relayLoadRundown(const RelayFields& fields);
    void relayGoItem(const RelayFields& fields);
    // Sets the three rundown popups to a relay command's folders and
    // rundown, loading nothing.
    void chooseRelayPopups(const QString& masterId, const QString& subId, const QString& rundownId);
    // The same once the database answers and the rundown is the program's.
    void chooseRelayPopupsOnceLoaded(const QString& masterId, const QString& subId, const QString& rundownId);
    // Refills, from the outermost, the popups whose rows could not be read.
    void rereadPopups();
    // Runs `work` once the newsroom database answers again, in place of
    // earlier work of its kind; not once this window is gone.
    void onceAnswering(AnswerRetries::Kind kind, void (Controlwin::*work)());
    // The connect that waited for the server to answer.
    void connectOnceAnswered();
    // Loads the rundown asked for that the database could not serve yet.
    void loadAskedRundown();
    // Writes the item states the database could not take yet, logging each.
    void writeWaitingStates();
    void writeStatesOnceAnswering();
    // The reads of the "Database" type's source, from the outside in: the
    // script master folders, their sub folders, the scripts of the chosen
    // folder pair listed afresh, and scripts added to the list as it stands
    // (Refresh Directory). Each read covers the ones after it.
    enum class SourceRead { None, MasterFolders, SubFolders, FolderScripts, NewScripts };
    // Whether the read `level` of the source failed (`set`, none when it
    // did). During a run the operator is told in a box that holds nothing
    // up and the page keeps its rows (true); outside a run the caller tells
    // it as ever (false). A read the database could not reach is made
    // again once it answers.
    bool sourceReadFailed(const std::shared_ptr<DatabaseCursor>& set, SourceRead level);
    // Reads the scripts of a folder pair into the source list: FolderScripts
    // lists them afresh, once they are in hand; NewScripts adds those not
    // listed yet.
    void listdbfolder(const QString& masterid, const QString& subid, SourceRead level);
    // Makes, from the outermost, the source read that could not reach the
    // database.
    void rereadSources();
    // The grid column of a database field name; a name without one throws.
    int relayColumn(const QString& fieldName) const;
    // A relay line failed: one box at a time, the failures that follow it
    // logged and counted in it.
    void relayLineFailed(const QString& line);

    QWidget* m_content = nullptr;
    std::unique_ptr<CountingBox> m_relayFailureBox;
    std::unique_ptr<CountingBox> m_unreadScriptBox;
    std::unique_ptr<CountingBox> m_rundownLoadBox;
    std::unique_ptr<CountingBox> m_folderReadBox;
    std::unique_ptr<CountingBox> m_skipWriteBox;
    std::unique_ptr<CountingBox> m_connectBox;
    std::unique_ptr<CountingBox> m_scriptFolderReadBox;
    // What waits for the newsroom database to answer again.
    std::unique_ptr<AnswerRetries> m_answerRetries;
    // The outermost popup whose refill could not reach the database and
    // is still to be made.
    PopupRead m_unreadPopups = PopupRead::None;
    // The outermost source read that could not reach the database and is
    // still to be made.
    SourceRead m_unreadSources = SourceRead::None;
    // The rundown's rows are going into the grid; the grid is part filled.
    bool m_fillingRundown = false;
    // The rundown whose rows the grid holds: the last load the server
    // answered. A load the server could not answer leaves it.
    QString m_gridRundown;
    // The last rundown asked for whose load could not reach the database:
    // it stays asked until it is loaded or a newer load replaces it.
    std::optional<AskedRundown> m_askedRundown;
    // Item states the database could not take, the last asked for each
    // item, written once it answers.
    struct WaitingState {
        QString itemId;
        QString state;
        QString story;
    };
    std::vector<WaitingState> m_waitingStates;
    QWidget* m_menuBar = nullptr;
    std::vector<Placement> m_placements;
    std::map<QString, std::function<bool()>> m_menuHandlers;
    bool m_widthLocked = false;
};
