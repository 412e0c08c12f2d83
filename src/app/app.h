#pragma once
#include <QDate>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

namespace platform {
class AppEventServer;
}

// The application object: single-instance start, the application events,
// the report of errors nothing caught, and the menu commands that belong to
// the application rather than to a window. One instance, reached through
// App::instance().
class App {
public:
    static App& instance();

    // The work the application object hands to other parts of the program.
    // Parts that are not there yet leave their entry empty, and the command
    // then does nothing; each is set once the part it reaches exists.
    struct Hooks {
        std::function<void()> startup;               // Globals::startup
        std::function<void()> scriptfromclip;        // Controlwin::instance()->scriptfromclip()
        std::function<void()> showAbout;             // Splashwin::instance()->show()
        std::function<void()> jumpnextnrsscript;     // Controlwin::instance()->jumpnextnrsscript()
        std::function<void()> jumppreviousnrsscript; // Controlwin::instance()->jumppreviousnrsscript()
        std::function<void()> startprompting;        // Controlwin::instance()->startprompting()
        std::function<void()> pageup;                // Controlwin::instance()->pageup()
        std::function<void()> pagedown;              // Controlwin::instance()->pagedown()
        std::function<void()> showPrefs;             // Prefswin::instance()->show()
        // Ends the event loop with an exit code; QCoreApplication::exit unless
        // a test replaces it.
        std::function<void(int)> quit;
    };
    Hooks hooks;

    // Runs once the event loop has started: takes the single-instance lock
    // and either hands over to the start-up sequence or quits.
    void Event_Open();
    // Application events from other processes; none counts as handled.
    bool Event_HandleAppleEvent(const QString& eventClass, const QString& eventId);
    // An error nothing else caught: reported, and the program runs on.
    bool Event_UnhandledException(std::exception_ptr error);

    // Binds the application's menu commands by item name.
    void AddMenuHandlers();

    bool _Menuabout_Action();
    bool _MenuItemDwn_Action();
    bool _MenuRestartItem_Action();
    bool _MenuStartPrompt_Action();
    bool _MENUPGup_Action();
    bool _menupgdwn_Action();
    bool _MenuItemUp_Action();
    bool _MenuPrefs_Action();

    int MajorVersion() const;
    int MinorVersion() const;
    int BugVersion() const;
    QDate BuildDate() const;
    // Lets pending events run.
    void DoEvents();

    // The server receiving application events; listens once the lock is held.
    platform::AppEventServer* appEventServer() const { return m_events.get(); }
    // Lets the server go at quit: its socket must close while the event
    // loop's parts are still there, not among the static objects at exit.
    void stopListening();

    App(const App&) = delete;
    App& operator=(const App&) = delete;

private:
    App();
    ~App();
    static void run(const std::function<void()>& hook);

    std::unique_ptr<platform::AppEventServer> m_events;
};
