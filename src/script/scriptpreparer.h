#pragma once
// Makes the next script ready before its hand-off. A worker thread reads
// the file or the database row and converts it (text work only); the GUI
// thread then lays the text out a few lines at a time between its other
// work (fonts stay on the GUI thread) and draws the first rows. At the
// hand-off the prepared script is taken as it is, so the step that puts it
// on air does no work that grows with the script.

#include "script/prompterrenderer.h"
#include "script/scriptload.h"
#include "script/wrappedtext.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>

namespace script {

class BandedScript;

// Where the newsroom database is; the worker reads through a connection of
// its own.
struct DatabaseLogin {
    QString host;
    int port = 0;
    QString user;
    QString password;
    QString database;
    bool operator==(const DatabaseLogin&) const = default;
};

// A script and everything its picture depends on: two equal requests give
// the same picture.
struct ScriptRequest {
    enum class Source { File, Database };
    Source source = Source::File;
    QString key; // the file's path, or the script id
    ConvertOptions options;
    RenderStyle style;
    QSize field;
    DatabaseLogin login; // database scripts only
    bool operator==(const ScriptRequest&) const = default;
};

// What a file looked like when it was read; a file that changed after that
// is read again at the hand-off.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 inode = 0;
    qint64 modifiedNanos = 0; // since the epoch
    qint64 changedNanos = 0;
    static FileStamp of(const QString& path);
    bool operator==(const FileStamp&) const = default;
};

struct PreparedScript {
    ScriptRequest request;
    FileStamp stamp;    // files
    bool found = false; // database: the row was there
    QString slug;       // database: the script's name
    QString body;       // database: the script as stored
    LoadedScript loaded;
    QString text;                         // the prompter text, upper-cased when asked
    std::shared_ptr<BandedScript> layout; // null when there is nothing to draw
};

class ScriptPreparer : public QObject {
public:
    ScriptPreparer();
    ~ScriptPreparer() override; // waits for a read in progress

    // Starts making `request` ready. A different script asked for earlier
    // is dropped; the same one is read again, and the copy already made
    // stays in use until the new one is ready.
    void prepare(const ScriptRequest& request);

    // The prepared script of `request`, its layout complete. Waits for a
    // file being read; a database read still running is not waited for.
    // Null when another script was prepared, the read failed, or the script
    // changed since it was read: the caller then loads it itself. A file is
    // looked at again on the spot; a database script is read again, and
    // when the database does not answer within kCheckMillis the copy is
    // shown as it was read.
    std::shared_ptr<PreparedScript> take(const ScriptRequest& request);

    // Forgets everything prepared.
    void drop();

    // Ends the worker thread, which closes its database connection there;
    // nothing is prepared after it. Run at quit, while the database driver
    // is still there.
    void close();

    // For tests and measurements: the newest request is read and laid out;
    // the script it names.
    bool ready() const;
    QString requestedKey() const;

    // How long one slice of layout may take on the GUI thread.
    static constexpr int kSliceMillis = 2;
    // How long a hand-off waits for the database to confirm its copy.
    static constexpr int kCheckMillis = 200;

private:
    struct Job;
    struct Check;
    class Worker;

    void received(std::uint64_t id);
    void layOutSlice();
    void finishLayout(Job& job);
    void startLayout(Job& job);
    bool stillTheSame(const PreparedScript& prepared);

    std::unique_ptr<Worker> m_worker;
    std::shared_ptr<Job> m_job;   // the newest request
    std::shared_ptr<Job> m_ready; // an earlier read of the same request, complete
    QTimer m_slices;
    std::uint64_t m_nextId = 1;
    bool m_closed = false;
};

} // namespace script
