#pragma once
// The second prompter window: the main window's layout with a read bar,
// hidden until the window placement puts it on a monitor.

#include "app/asyncdragwindow.h"
#include "prompter/anchoring.h"
#include "prompter/headerline.h"
#include "prompter/myclockcanvas.h"
#include "prompter/mynamecanvas.h"
#include "prompter/promptcanvas.h"

#include <QLabel>

class Promptwin2 : public AsyncDragWindow {
public:
    // Creates the window, hidden, on first use.
    static Promptwin2* instance();
    static bool exists();
    ~Promptwin2() override;

    int mymode = 0;   // 0 white text on black, 1 black text on white
    int mymirror = 0; // 1 shows the mirrored prompter buffer
    int myprompt = 0;

    QWidget* Rectangle1 = nullptr;
    mynamecanvas* curfile_dis = nullptr;
    myclockcanvas* timefield = nullptr;
    HeaderLine* Line1 = nullptr;
    PromptCanvas* Canvas1 = nullptr;
    PromptCanvas* Pointer1 = nullptr;
    mynamecanvas* speedfield = nullptr;
    PromptCanvas* readbar = nullptr;
    QLabel* barlabel = nullptr;
    PromptCanvas* PauseCanvas = nullptr;

    void curfile_dis_Open();
    void timefield_Open();
    void Canvas1_Paint(QPainter& g);
    void speedfield_Open();
    void PauseCanvas_Paint(QPainter& g);
    bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);
    bool Event_KeyDown(const QString& key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Promptwin2();
    void CreateControls();

    Anchoring m_anchors;
    QPoint m_wheelRest;
};
