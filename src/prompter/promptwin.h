#pragma once
// The main prompter window: header bar with clock, script name and pause
// sign; the prompt field the scroll thread draws into; reading pointer,
// speed canvas and read bar. Its clock timer drives the clocks of all three
// prompter windows, and its prompt field sets the size of what they show.

#include "app/basictypes.h"
#include "prompter/anchoring.h"
#include "prompter/headerline.h"
#include "prompter/myclockcanvas.h"
#include "prompter/mynamecanvas.h"
#include "prompter/promptcanvas.h"
#include "widgets/asyncdragwindow.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <memory>

namespace script {
class ScriptPreparer;
struct ScriptRequest;
} // namespace script

class PromptWin : public AsyncDragWindow {
public:
    // Creates the one window on first use and shows it.
    static PromptWin* instance();
    // True once instance() has created it (and it has not been closed).
    static bool exists();
    ~PromptWin() override;

    // Colour mode of its monitor (0 white on black, 1 black on white), the
    // mirror flag (1 shows the mirrored buffer) and the prompt mode the
    // window placement gave it (1 window, 2 full screen).
    int mymode = 0;
    int mymirror = 0;
    int myprompt = 0;

    // Controls, in creation order.
    QWidget* Rectangle1 = nullptr;
    QTimer* Timer1 = nullptr;
    mynamecanvas* curfile_dis = nullptr;
    myclockcanvas* timefield = nullptr;
    HeaderLine* Line1 = nullptr;
    PromptCanvas* Canvas1 = nullptr;
    PromptCanvas* Pointer = nullptr;
    PromptCanvas* readbar = nullptr;
    QLabel* barlabel = nullptr;
    QPlainTextEdit* logfield = nullptr;
    mynamecanvas* speedfield = nullptr;
    PromptCanvas* PauseCanvas = nullptr;

    // Handlers.
    void Timer1_Action();
    void curfile_dis_Open();
    void timefield_Open();
    void Canvas1_Open();
    void Canvas1_Paint(QPainter& g);
    bool Canvas1_MouseWheel(int x, int y, int deltaX, int deltaY);
    void speedfield_Open();
    void PauseCanvas_Paint(QPainter& g);
    bool Event_KeyDown(const QString& key);
    void Event_Resized();

    // Script loading and rendering, defined with the script pipeline. The
    // converters are those of script/scriptload.h, which a worker thread
    // also runs when a script is made ready ahead of its hand-off.
    QString acktext;
    bool textfiletowaste(const FolderItem& file);
    void wastetobuffer(int buffer, const QString& name);
    bool superloadfile(const FolderItem& file, int buffer, bool blanklines);
    bool superdbfile(const QString& id, int buffer, bool blanklines, const QString& text);
    // When the last superdbfile failed because the newsroom database could
    // not give the script (the statement failed, not "no such script", and
    // the id names a script): the database's own message; empty otherwise.
    QString dbReadFailure;

    // Makes a script ready ahead of its hand-off: a file, or a newsroom
    // database script by its id. The loaders above take it from there.
    void prepareScriptFile(const FolderItem& file);
    void prepareDbScript(const QString& id);
    script::ScriptPreparer& preparer() { return *m_preparer; }

    // After new settings have placed the windows: every part of each
    // prompter window is brought in line with them. The prompt text takes
    // its colours from this window's colour mode again, the further fields
    // the main field's place, the header canvases are drawn again as their
    // mode and mirror now ask, and the scripts in the buffers are laid out
    // again for a field or style that changed, the position kept at the
    // same place in the text.
    void applysettings();

    // Running: the scroll thread's start is defined with the scroll thread.
    void startrunning();
    void changescroll(int step);
    void jump(int delta);
    void logit(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    PromptWin();
    void CreateControls();

    // A script as the preferences would render it now; a database script
    // with the connection it is read through.
    script::ScriptRequest scriptRequest(bool database, const QString& key) const;

    Anchoring m_anchors;
    std::unique_ptr<script::ScriptPreparer> m_preparer;
};
