#pragma once
// placeholder: the real prompter windows come with the prompter-window work.
#include "app/asyncdragwindow.h"
#include "app/basictypes.h"

#include <QString>

class PromptWin : public AsyncDragWindow {
    Q_OBJECT
public:
    static PromptWin* instance();
    static bool exists();

    QWidget* Canvas1 = nullptr;
    QWidget* Pointer = nullptr;
    QWidget* timefield = nullptr;
    QWidget* curfile_dis = nullptr;
    QWidget* Rectangle1 = nullptr;

    void logit(const QString& text);
    void changescroll(int step);
    void jump(int pixels);

    QString acktext;
    bool superloadfile(const FolderItem& file, int buffer, bool blanklines);
    bool superdbfile(const QString& id, int buffer, bool blanklines, const QString& text);
    bool textfiletowaste(const FolderItem& file);
    void replacetags();
    void replacetags2();
    void replacetags3();
    void wastetobuffer(int buffer, const QString& name);

private:
    PromptWin();
};
