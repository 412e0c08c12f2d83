#pragma once
// placeholder: stands in for the main prompter window until the real one is merged.
#include "app/basictypes.h"

#include <QString>
#include <QWidget>

class PromptWin : public QWidget {
public:
    static PromptWin* instance();
    static bool exists();
    QWidget* Canvas1;
    void logit(const QString& text);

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
