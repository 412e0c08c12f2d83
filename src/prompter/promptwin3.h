#pragma once
// The third prompter window: the main window's layout without a read bar,
// hidden until the window placement puts it on a monitor.

#include "app/asyncdragwindow.h"
#include "prompter/anchoring.h"
#include "prompter/headerline.h"
#include "prompter/myclockcanvas.h"
#include "prompter/mynamecanvas.h"
#include "prompter/promptcanvas.h"

class Promptwin3 : public AsyncDragWindow {
public:
    // Creates the window, hidden, on first use.
    static Promptwin3* instance();
    static bool exists();
    ~Promptwin3() override;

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
    void timefield_Open();
    bool Canvas1_MouseWheel(int x, int y, int deltaX, int deltaY);
    void Canvas1_Paint(QPainter& g);
    void speedfield_Open();
    void PauseCanvas_Paint(QPainter& g);
    void Event_Resized();
    bool Event_KeyDown(const QString& key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Promptwin3();
    void CreateControls();

    Anchoring m_anchors;
};
