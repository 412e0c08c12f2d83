#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace platform {

// A modal dialog with up to three buttons; ask() returns the index of the
// button pressed (into buttons).
struct DialogSpec {
    QString title;
    QString message;
    QString explanation;
    QStringList buttons{QStringLiteral("OK")};
    int defaultButton = 0;
    int cancelButton = -1;
};

// A message box that leaves its caller running: it stays on screen, without
// holding up the rest of the program, until the operator closes it; its text
// can change meanwhile.
class OpenBox {
public:
    virtual ~OpenBox() = default;
    virtual bool isOpen() const = 0;
    virtual void setText(const QString& text) = 0;
};

// The one seam for everything that waits on a person: message boxes, dialogs,
// file and folder choosers, the clipboard and the beep. The program sets its
// Qt form (widgets/qtdialogs.h); tests install ScriptedDialogs. Until a form
// is set, and always with ZIR_DIALOGS=auto, every dialog answers its default
// button at once and its texts go to the log. Outside text is always shown
// as plain text.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void messageBox(const QString& text) = 0;
    // Shows the text in a box that stays open while the program goes on.
    // This form shows it as messageBox does and returns a box already closed.
    virtual std::shared_ptr<OpenBox> openBox(const QString& text);
    virtual int ask(const DialogSpec& dialog) = 0;
    // Absolute path of the chosen file, or "" when cancelled. kind is a
    // FileTypes name such as "text/promptlist" ("" for any file); the dialog
    // starts in startFolder ("" leaves it to the dialog).
    virtual QString openFile(const QString& title, const QString& kind, const QString& startFolder) = 0;
    virtual QString saveFile(const QString& title, const QString& defaultName,
                             const QString& startFolder) = 0;
    virtual QString selectFolder(const QString& title, const QString& startFolder) = 0;
    virtual QString clipboardText() = 0;
    virtual void beep() = 0;
    // The colour chooser, starting from rgb (0xRRGGBB); true and the chosen
    // colour in rgb when the operator confirms, false and rgb unchanged when not.
    virtual bool selectColor(const QString& prompt, std::uint32_t& rgb) = 0;

    static Dialogs& instance();
    // A test's seam; nullptr puts the program's own form back.
    static void install(Dialogs* dialogs);
    // The program's own form, set once at start by the layer that has widgets.
    static void setProgramForm(Dialogs* form);
};

// A box of ScriptedDialogs: open until the test closes it.
class ScriptedBox : public OpenBox {
public:
    explicit ScriptedBox(const QString& text, bool open) : text(text), open(open) {}
    bool isOpen() const override { return open; }
    void setText(const QString& t) override {
        text = t;
        ++changes;
    }
    QString text;
    bool open;
    int changes = 0;
};

// For tests: answers come from queues (the default button, "" or an empty
// clipboard when a queue is empty) and everything shown is recorded.
class ScriptedDialogs : public Dialogs {
public:
    void messageBox(const QString& text) override { messages.push_back(text); }
    // Recorded in messages too; the box stays open while keepBoxesOpen is set.
    std::shared_ptr<OpenBox> openBox(const QString& text) override {
        messages.push_back(text);
        boxes.push_back(std::make_shared<ScriptedBox>(text, keepBoxesOpen));
        return boxes.back();
    }
    int ask(const DialogSpec& dialog) override {
        asked.push_back(dialog);
        return pop(answers, dialog.defaultButton);
    }
    QString openFile(const QString& title, const QString& kind, const QString& startFolder) override {
        fileTitles.push_back(title + QLatin1Char('|') + kind);
        startFolders.push_back(startFolder);
        return pop(files, QString());
    }
    QString saveFile(const QString& title, const QString& defaultName, const QString& startFolder) override {
        fileTitles.push_back(title + QLatin1Char('|') + defaultName);
        startFolders.push_back(startFolder);
        return pop(files, QString());
    }
    QString selectFolder(const QString& title, const QString& startFolder) override {
        fileTitles.push_back(title + QLatin1Char('|') + startFolder);
        return pop(files, QString());
    }
    QString clipboardText() override { return clipboard; }
    void beep() override { ++beeps; }
    // An empty queue cancels the chooser.
    bool selectColor(const QString& prompt, std::uint32_t& rgb) override {
        colorPrompts.push_back(prompt);
        if (colors.empty())
            return false;
        rgb = colors.front();
        colors.pop_front();
        return true;
    }

    std::vector<QString> messages;
    bool keepBoxesOpen = false;
    std::vector<std::shared_ptr<ScriptedBox>> boxes;
    std::vector<DialogSpec> asked;
    std::vector<QString> fileTitles;
    std::vector<QString> startFolders;
    std::deque<int> answers;
    std::deque<QString> files;
    QString clipboard;
    int beeps = 0;
    std::vector<QString> colorPrompts;
    std::deque<std::uint32_t> colors;

private:
    template <class T, class Q> static T pop(Q& queue, T fallback) {
        if (queue.empty())
            return fallback;
        T v = queue.front();
        queue.pop_front();
        return v;
    }
};

} // namespace platform
