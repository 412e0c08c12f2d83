#include "script/scriptpreparer.h"

#include "newsroom/mysqlcommunityserver.h"
#include "newsroom/newsroomqueries.h"
#include "newsroom/scriptrecord.h"
#include "script/bandedscript.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <sys/stat.h>

namespace script {

// Straight from stat(): nanosecond times, and no time zone to look up (the
// C library's time zone state is shared with the GUI thread's clock).
FileStamp FileStamp::of(const QString& path) {
    FileStamp stamp;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.size = qint64(st.st_size);
    stamp.inode = qint64(st.st_ino);
    stamp.modifiedNanos = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    stamp.changedNanos = qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
    return stamp;
}

struct ScriptPreparer::Job {
    std::uint64_t id = 0;
    ScriptRequest request;

    // Written by the worker before `read` is set under its lock; read-only after.
    bool read = false;
    bool usable = false; // the read gave an answer a hand-off may go by
    bool needsLayout = false;
    PreparedScript result;
    WrappedText::Lines lines;

    // GUI thread.
    std::optional<WrappedText> text;
    bool laidOut = false;
};

// A hand-off asks whether a database script is still what was read.
struct ScriptPreparer::Check {
    DatabaseLogin login;
    QString key;
    // Written by the worker before `done` is set under its lock.
    bool done = false;
    bool answered = false;
    std::optional<newsroom::ScriptRecord> record;
};

namespace {

QString nameOf(const PreparedScript& p) {
    return p.request.source == ScriptRequest::Source::File ? QFileInfo(p.request.key).fileName() : p.slug;
}

} // namespace

// One long-lived thread, so its database connection is made once; it reads
// only the newest request, and a request that was replaced while it waited
// is never read.
class ScriptPreparer::Worker : public QThread {
public:
    explicit Worker(ScriptPreparer& owner) : m_owner(owner) {}

    void submit(std::shared_ptr<Check> check) {
        std::lock_guard lock(m_mutex);
        m_check = std::move(check);
        m_wake.notify_all();
    }

    // Waits at most `millis` for the answer; true when it came.
    bool waitFor(const Check& check, int millis) {
        std::unique_lock lock(m_mutex);
        return m_wake.wait_for(lock, std::chrono::milliseconds(millis), [&] { return check.done; });
    }

    void submit(std::shared_ptr<Job> job) {
        std::lock_guard lock(m_mutex);
        m_pending = std::move(job);
        m_wake.notify_all();
    }

    void stop() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
            m_pending.reset();
            m_check.reset();
            m_wake.notify_all();
        }
        wait();
    }

    bool isRead(const Job& job) {
        std::lock_guard lock(m_mutex);
        return job.read;
    }

    void waitUntilRead(const Job& job) {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [&] { return job.read; });
    }

protected:
    void run() override {
        for (;;) {
            std::shared_ptr<Job> job;
            std::shared_ptr<Check> check;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [&] { return m_stopping || m_pending || m_check; });
                if (m_stopping)
                    break;
                // A hand-off waiting on its check goes first.
                if (m_check)
                    check = std::move(m_check);
                else
                    job = std::move(m_pending);
            }
            // A failure here (memory, say) only means the hand-off loads
            // the script itself: nothing is marked answered or usable.
            if (check) {
                try {
                    check->answered = fetch(check->login, check->key, check->record);
                } catch (const std::exception&) {
                }
                std::lock_guard lock(m_mutex);
                check->done = true;
                m_wake.notify_all();
                continue;
            }
            try {
                readJob(*job);
            } catch (const std::exception&) {
                job->usable = false;
                job->needsLayout = false;
            }
            {
                std::lock_guard lock(m_mutex);
                job->read = true;
                m_wake.notify_all();
            }
            // Let go of the job first: the GUI thread lays it out, and the
            // text layouts must be freed there too.
            const std::uint64_t id = job->id;
            job.reset();
            QMetaObject::invokeMethod(
                &m_owner, [owner = &m_owner, id] { owner->received(id); }, Qt::QueuedConnection);
        }
        // The connection belongs to this thread and closes here.
        m_database.reset();
    }

private:
    bool connectTo(const DatabaseLogin& login) {
        // A link the server dropped is opened again by the connection
        // itself on the next read; a new one only for another login.
        if (m_database && m_login == login)
            return true;
        m_database = std::make_unique<MySQLCommunityServer>();
        m_database->Host = login.host;
        m_database->Port = login.port;
        m_database->UserName = login.user;
        m_database->Password = login.password;
        m_database->DatabaseName = login.database;
        m_login = login;
        newsroom::useNewsroomCharacterSet(*m_database);
        return m_database->Connect();
    }

    // True when the database answered: with the row, or that there is none.
    bool fetch(const DatabaseLogin& login, const QString& key,
               std::optional<newsroom::ScriptRecord>& record) {
        if (!connectTo(login))
            return false;
        record = newsroom::fetchScript(*m_database, key);
        return record || !m_database->Error();
    }

    void readJob(Job& job) {
        const ScriptRequest& r = job.request;
        PreparedScript& p = job.result;
        p.request = r;
        if (r.source == ScriptRequest::Source::File) {
            // Stamped before reading, so a change made while it is read
            // still shows at the hand-off.
            p.stamp = FileStamp::of(r.key);
            p.loaded = loadScriptFile(r.key, r.options);
            job.usable = true;
            job.needsLayout = p.loaded.ok;
        } else {
            // A failed read here says nothing about the program's own
            // connection: the hand-off then reads the script itself.
            std::optional<newsroom::ScriptRecord> record;
            if (!fetch(r.login, r.key, record))
                return;
            job.usable = true;
            p.found = record.has_value();
            if (!p.found)
                return;
            p.slug = record->slug;
            p.body = record->body;
            p.loaded = convertScriptRecord(p.body, r.options);
        }
        if (p.loaded.ok)
            p.text = applyCaps(p.loaded.prompterText, r.options);
        if (r.source == ScriptRequest::Source::Database)
            job.needsLayout = p.loaded.ok && !p.text.isEmpty();
        if (job.needsLayout)
            job.lines = WrappedText::splitLines(p.text);
    }

    ScriptPreparer& m_owner;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::shared_ptr<Job> m_pending;
    std::shared_ptr<Check> m_check;
    bool m_stopping = false;
    std::unique_ptr<MySQLCommunityServer> m_database;
    DatabaseLogin m_login;
};

ScriptPreparer::ScriptPreparer() : m_worker(std::make_unique<Worker>(*this)) {
    m_slices.setInterval(0);
    connect(&m_slices, &QTimer::timeout, this, [this] { layOutSlice(); });
    m_worker->start();
}

ScriptPreparer::~ScriptPreparer() {
    m_slices.stop();
    m_worker->stop();
}

void ScriptPreparer::prepare(const ScriptRequest& request) {
    if (m_closed)
        return;
    if (m_job && m_job->request == request) {
        const bool complete = m_worker->isRead(*m_job) && (!m_job->needsLayout || m_job->laidOut);
        if (!complete)
            return; // already on its way
        // A file unchanged since it was read needs no second read; only a
        // database row can change without a sign here.
        if (m_job->usable && request.source == ScriptRequest::Source::File &&
            FileStamp::of(request.key) == m_job->result.stamp)
            return;
        if (m_job->usable)
            m_ready = m_job;
    } else {
        m_ready.reset();
    }
    m_job = std::make_shared<Job>();
    m_job->id = m_nextId++;
    m_job->request = request;
    m_worker->submit(m_job);
}

void ScriptPreparer::drop() {
    m_slices.stop();
    m_job.reset();
    m_ready.reset();
}

void ScriptPreparer::close() {
    drop();
    m_closed = true;
    m_worker->stop();
}

bool ScriptPreparer::ready() const {
    return m_job && m_worker->isRead(*m_job) && (!m_job->needsLayout || m_job->laidOut);
}

QString ScriptPreparer::requestedKey() const {
    return m_job ? m_job->request.key : QString();
}

void ScriptPreparer::received(std::uint64_t id) {
    // Asking the worker's lock whether the job is read also makes what the
    // worker wrote visible here.
    if (!m_job || m_job->id != id || !m_worker->isRead(*m_job))
        return;
    if (m_job->usable && m_job->needsLayout && !m_job->text) {
        startLayout(*m_job);
        m_slices.start();
    }
}

void ScriptPreparer::startLayout(Job& job) {
    const ScriptRequest& r = job.request;
    job.text = WrappedText::deferred(std::move(job.lines), BandedScript::textFont(r.style),
                                     qMax(1, r.field.width()));
}

void ScriptPreparer::layOutSlice() {
    if (!m_job || !m_job->text || m_job->laidOut) {
        m_slices.stop();
        return;
    }
    Job& job = *m_job;
    if (!job.text->layOutMore(QDeadlineTimer(kSliceMillis)))
        return;
    finishLayout(job);
    m_slices.stop();
}

void ScriptPreparer::finishLayout(Job& job) {
    if (!job.needsLayout || job.laidOut)
        return;
    if (!job.text)
        startLayout(job);
    while (!job.text->layOutMore(QDeadlineTimer(QDeadlineTimer::Forever))) {
    }
    const ScriptRequest& r = job.request;
    job.result.layout = shareFreedLater(
        std::make_unique<BandedScript>(std::move(*job.text), nameOf(job.result), qMax(1, r.field.width()),
                                       qMax(0, r.field.height()), r.style));
    job.result.layout->setSourceText(job.result.text);
    job.text.reset();
    // The first rows are drawn now, so the hand-off only shows them.
    job.result.layout->prepareTop();
    job.laidOut = true;
}

bool ScriptPreparer::stillTheSame(const PreparedScript& prepared) {
    if (prepared.request.source == ScriptRequest::Source::File)
        return FileStamp::of(prepared.request.key) == prepared.stamp;
    auto check = std::make_shared<Check>();
    check->login = prepared.request.login;
    check->key = prepared.request.key;
    m_worker->submit(check);
    if (!m_worker->waitFor(*check, kCheckMillis) || !check->answered)
        return true; // no answer in time: the copy read a moment ago goes on air
    if (!check->record)
        return !prepared.found;
    return prepared.found && check->record->slug == prepared.slug && check->record->body == prepared.body;
}

std::shared_ptr<PreparedScript> ScriptPreparer::take(const ScriptRequest& request) {
    if (!m_job || !(m_job->request == request))
        return nullptr;
    const auto complete = [&](const Job& j) {
        return m_worker->isRead(j) && j.usable && (!j.needsLayout || j.laidOut);
    };
    // A fresh read that is not laid out yet gives way to the complete copy
    // made before it; only with no copy at all is the hand-off kept waiting.
    std::shared_ptr<Job> job = m_job;
    if (!complete(*job) && m_ready) {
        job = m_ready;
    } else if (!m_worker->isRead(*job)) {
        // A local file is read in moments; a database that stopped
        // answering would hold the picture for its whole time-out.
        if (request.source != ScriptRequest::Source::File)
            return nullptr;
        m_worker->waitUntilRead(*job);
    }
    if (!job->usable)
        return nullptr;
    // Checked before anything more is done with it.
    if (!stillTheSame(job->result)) {
        drop();
        return nullptr;
    }
    finishLayout(*job);
    auto result = std::make_shared<PreparedScript>(std::move(job->result));
    drop();
    return result;
}

} // namespace script
