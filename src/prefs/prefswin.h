#pragma once
// The preferences window: one fixed-size form on four tabs where the operator
// edits every setting. Some controls act at once on the running state (the
// prompt field and clock positions, the clock switch, the border highlight,
// the system type, the root folder, the divider colours, the monitor panel
// and the speed table's buttons); OK copies the rest, stores every setting
// the window owns and rewrites the preferences file; Cancel only closes.
//
// Opening the window changes nothing by itself: the form is loaded with its
// handlers quiet, and the font and size choices stay in the window until OK.

#include "app/basictypes.h"

#include <QWidget>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class KDcolorPicker;
class PagePanel;
class PositionField;
class PreviewCanvas;
class UpDownArrows;
struct FormEntry;

class Prefswin : public QWidget {
    Q_OBJECT
public:
    // The one window, built hidden and loaded on first use.
    static Prefswin* instance();
    // True while a window exists (built and not yet closed).
    static bool exists();

    static constexpr int kWidth = 758;
    static constexpr int kHeight = 580;

    // Run once by OK after the file is written, so that the settings OK
    // stored take effect. The program fills it where it puts the windows
    // together; unfilled it does nothing.
    static std::function<void()>& settingsApplied();

    // Controls, named as the form names them.
    PagePanel* PP = nullptr;
    QGroupBox* GroupBox7 = nullptr;
    QLabel* rootfolderdis = nullptr;
    QPushButton* BevelButton2 = nullptr;
    QCheckBox* AutoRefreshCheck = nullptr;
    QLabel* StaticText9 = nullptr;
    QGroupBox* GroupBox9 = nullptr;
    QLineEdit* mysqliped = nullptr;
    QLineEdit* mysqlported = nullptr;
    QLabel* StaticText8 = nullptr;
    QLabel* StaticText7 = nullptr;
    QLineEdit* myrelayiped = nullptr;
    QLineEdit* myrelayported = nullptr;
    QLabel* StaticText10 = nullptr;
    QLabel* StaticText11 = nullptr;
    QGroupBox* GroupBox6 = nullptr;
    QComboBox* SysPop = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QTabWidget* TabPanel1 = nullptr;
    QCheckBox* QDCheckbox = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QComboBox* SizePop = nullptr;
    QComboBox* FontPop = nullptr;
    QGroupBox* GroupBox11 = nullptr;
    QComboBox* DividerSizePop = nullptr;
    QComboBox* DividerFontPop = nullptr;
    KDcolorPicker* mydivbkcolorpk = nullptr;
    QPushButton* BevelButton3 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    std::vector<QPushButton*> UpButton;
    std::vector<QPushButton*> DownButton;
    QCheckBox* CheckBox2 = nullptr;
    QLabel* StaticText4 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText5 = nullptr;
    std::vector<PositionField*> Dis;
    QGroupBox* GroupBox3 = nullptr;
    QLabel* StaticText1 = nullptr;
    std::vector<QPushButton*> cUpButton;
    std::vector<QPushButton*> CDownButton;
    QLabel* StaticText6 = nullptr;
    std::vector<PositionField*> CDis;
    QCheckBox* ClockOnOFF_CB = nullptr;
    QCheckBox* forcenumlock_cb = nullptr;
    QCheckBox* zeropause_cb = nullptr;
    QPushButton* SpeedResetBT = nullptr;
    QPushButton* SpeedResetBT1 = nullptr;
    QGroupBox* GroupBox12 = nullptr;
    QTableWidget* speedlist = nullptr;
    QGroupBox* GroupBox13 = nullptr;
    QCheckBox* AllCaps_CB = nullptr;
    QCheckBox* RemoveCRS_CB = nullptr;
    QCheckBox* HideBrackets_cb = nullptr;
    QGroupBox* GroupBox14 = nullptr;
    QCheckBox* AnchorCheckbox = nullptr;
    QCheckBox* useanchorrolesCB = nullptr;
    QCheckBox* HideSCText_cb = nullptr;
    QCheckBox* ShowBlockPage_CB = nullptr;
    QLabel* StaticText17 = nullptr;
    QLabel* SysID_dis = nullptr;
    UpDownArrows* UpDownArrows1 = nullptr;
    QGroupBox* GroupBox15 = nullptr;
    QCheckBox* showprogress_cb = nullptr;
    QCheckBox* showdividers_cb = nullptr;
    QCheckBox* warnonstartup_cb = nullptr;
    QCheckBox* forcemon_cb = nullptr;
    QGroupBox* GroupBox10 = nullptr;
    std::vector<QPushButton*> monwb_bt;
    std::vector<QPushButton*> monmirror_bt;
    std::vector<PreviewCanvas*> monsetup_dis;
    std::vector<QPushButton*> moncontrol_bt;
    std::vector<QPushButton*> MonPrompt_bt;
    std::vector<QComboBox*> MonRes_pop;
    QLabel* StaticText14 = nullptr;
    QLabel* StaticText15 = nullptr;
    KDcolorPicker* mydivtextcolorpk = nullptr;
    QComboBox* minmon_pop = nullptr;
    QLabel* StaticText18 = nullptr;
    QLabel* StaticText19 = nullptr;
    QComboBox* Thread_pop = nullptr;

    // The control registered under a name (any case) and index; nullptr when none.
    QWidget* control(const QString& name, int index = -1) const;

    // Handlers, named after their control and event.
    void BevelButton2_Action();
    void SysPop_Change();
    void PushButton1_Action();
    void PushButton2_Action();
    void SizePop_Change();
    void FontPop_Change();
    void DividerSizePop_Change();
    void DividerFontPop_Change();
    bool mydivbkcolorpk_MouseDown(int x, int y);
    void BevelButton3_Action();
    void UpButton_Action(int index);
    void DownButton_Action(int index);
    void CheckBox2_Action();
    bool Dis_KeyDown(int index, const QString& key);
    void Dis_LostFocus(int index);
    void cUpButton_Action(int index);
    void CDownButton_Action(int index);
    bool CDis_KeyDown(int index, const QString& key);
    void CDis_LostFocus(int index);
    bool ClockOnOFF_CB_MouseDown(int x, int y);
    void SpeedResetBT_Action();
    void SpeedResetBT1_Action();
    void UpDownArrows1_Down();
    void UpDownArrows1_Up();
    void monwb_bt_Open(int index);
    void monwb_bt_Action(int index);
    void monmirror_bt_Open(int index);
    void monmirror_bt_Action(int index);
    void monsetup_dis_Paint(int index, QPainter& g);
    void moncontrol_bt_Action(int index);
    void moncontrol_bt_Open(int index);
    void MonPrompt_bt_Action(int index);
    void MonPrompt_bt_Open(int index);
    void MonRes_pop_Open(int index);
    void MonRes_pop_Change(int index);
    bool mydivtextcolorpk_MouseDown(int x, int y);

    void Event_Open();
    // Refills the speed list from the speed table in the shared state.
    void setspeedlist();
    // OK: checks the form, stores it, rewrites the file and applies it.
    // False (window left open) when a value was refused.
    bool setprefs();
    void getprefs();

    // The font and size choices made in this window and not yet stored.
    QString pendingFont() const { return m_pendingFont; }
    QString pendingDividerFont() const { return m_pendingDividerFont; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // Return and Enter that no control took press Cancel.
    void keyPressEvent(QKeyEvent* event) override;
    // Return and Enter on OK press Cancel too.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Prefswin();
    ~Prefswin() override;

    void Layout();
    void CreateControls();
    void createControl(const FormEntry& entry);
    QWidget* containerFor(const QString& container) const;
    void bindControls();
    void connectHandlers();
    void openControls();
    void onTabChanged(int tab);

    // Helpers of the position editors.
    void stepPosition(std::vector<PositionField*>& fields, int index, int delta, int setatOffset);
    void applyPosition(std::vector<PositionField*>& fields, int index, int setatOffset);
    void applyTypedPositions();
    // Helpers of the loading.
    void selectValue(QComboBox* popup, int value);
    void fillFonts();
    void showMonitorColumns();
    // The row of a resolution popup that matches a mode; -1 when none.
    int resolutionRow(int monitor, int width, int height, int depth) const;
    // Validates the form; the message naming the bad field, or "".
    QString problemWithForm() const;
    void clearBorderHighlight();
    // What Return and Enter do anywhere in the window.
    void answerReturn();
    // Outlines the prompt fields (or not) and shows it on every open one.
    void setBorderHighlight(bool on);

    QHash<QString, std::vector<QWidget*>> m_controls;
    std::vector<QWidget*> m_tabLayers;
    QString m_pendingFont;
    QString m_pendingDividerFont;
    // Set once the window is closing: a position field that loses the focus
    // to the closing applies nothing (Cancel applies nothing typed).
    bool m_closing = false;
};
