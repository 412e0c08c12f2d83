#pragma once
// The small dialog that names a new script: OK creates the file in its folder
// and opens it in the editor. Not modal; it exists at most once.

#include "app/basictypes.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

class askNameWin : public QWidget {
    Q_OBJECT
public:
    // The open dialog, or a new one, shown at once.
    static askNameWin* instance();
    static bool exists();

    // The folder the new script is created in.
    FolderItem myroot;

    QLineEdit* EditField1 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;

    void PushButton1_Action();
    void PushButton2_Action();
    void makenew();

private:
    askNameWin();
    void Layout();
    void CreateControls();
    void _CreateControls0();
};
