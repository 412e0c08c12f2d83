#pragma once
// What the second and third prompter windows share: the main window's header,
// field, pointer, speed and pause sign, their handlers and their anchoring.
// Each window adds its own few controls and looks through the hooks below.

#include "prompter/anchoring.h"
#include "prompter/headerline.h"
#include "prompter/myclockcanvas.h"
#include "prompter/mynamecanvas.h"
#include "prompter/promptcanvas.h"
#include "widgets/asyncdragwindow.h"

#include <QColor>

class FurtherPromptWin : public AsyncDragWindow {
public:
    ~FurtherPromptWin() override;

    int mymirror = 0; // 1 shows the mirrored prompter buffer
    int mymode = 0;   // 0 white text on black, 1 black text on white
    int myprompt = 0;

    QWidget* Rectangle1 = nullptr;
    mynamecanvas* curfile_dis = nullptr;
    myclockcanvas* timefield = nullptr;
    HeaderLine* Line1 = nullptr;
    PromptCanvas* Canvas1 = nullptr;
    PromptCanvas* Pointer1 = nullptr;
    mynamecanvas* speedfield = nullptr;
    PromptCanvas* PauseCanvas = nullptr;

    void curfile_dis_Open();
    virtual void timefield_Open() = 0;
    void Canvas1_Paint(QPainter& g);
    void speedfield_Open();
    void PauseCanvas_Paint(QPainter& g);
    bool Event_KeyDown(const QString& key);

protected:
    // How one further window differs in its fixed looks.
    struct Look {
        bool minimiseBox;
        QColor headerLine;
        int outlinePen;
    };

    // instanceSlot is the window's getter variable; it is cleared when this
    // window closes or goes, so the getter builds a fresh one next time.
    FurtherPromptWin(FurtherPromptWin*& instanceSlot, const Look& look);

    // Builds the controls; called from the subclass's constructor so that the
    // hooks below reach the subclass.
    void CreateControls();
    // Controls of one window only, made after the speed field so that they
    // stack as they always have.
    virtual void addOwnControls() {}
    // The field outline's colour on the window's current background.
    virtual QColor outlineColour() const = 0;
    // Runs when the anchoring has moved or stretched the controls.
    virtual void controlsResized() {}

    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    Anchoring m_anchors;

private:
    FurtherPromptWin*& m_instanceSlot;
    const Look m_look;
};
