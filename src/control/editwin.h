#pragma once
// The script editor: one script file's whole text in a plain text area,
// written back by OK in the encoding and with the line ends the file had. A
// file it could not write back as it was is shown read-only. It exists at
// most once; closing it ends it.

#include "app/basictypes.h"
#include "script/editablescript.h"

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

class EditWin : public QWidget {
    Q_OBJECT
public:
    // The open editor, or a new one, created hidden: its openers show it.
    static EditWin* instance();
    static bool exists();

    // The file being edited; "" until a script is loaded.
    FolderItem myfile;

    QPlainTextEdit* EditField1 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;

    void PushButton1_Action();
    void PushButton2_Action();
    void writescript();
    void loadscript(const FolderItem& file);

    // True while the script is shown only: OK would change it.
    bool readOnly() const { return m_readOnly; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    EditWin();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    // The text area's lines as the file stores them, or nothing.
    std::optional<QByteArray> storedText() const;

    // How myfile keeps its text.
    script::EditableScript m_format;
    bool m_readOnly = false;
};
