#include "platform/store/WalKeeper.h"

#include <sqlite3.h>

#include <string>
#include <utility>

namespace {

// A log this long (about 256 KB) is copied back at once, whatever the time.
constexpr int kPassPages = 256;
// A log still this long (about 2 MB) after a pass has outrun the passive
// checkpoints: see Restart().
constexpr int kRestartPages = 2048;

}  // namespace

void WalKeeper::CloseDb::operator()(sqlite3* db) const { sqlite3_close(db); }

WalKeeper::WalKeeper(std::filesystem::path file, std::chrono::milliseconds durableWithin)
    : _file(std::move(file)), _durableWithin(durableWithin), _thread([this] { Run(); }) {}

WalKeeper::~WalKeeper() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

// The keeper holds the mutex only to read and reset these fields, so taking
// it here never waits for the disk. It is woken only when a deadline or a
// request appears, not for every commit.
void WalKeeper::Committed(int logPages) {
    _logPages.store(logPages);
    std::lock_guard lock(_mutex);
    bool wake = false;
    if (!_dueAt) {
        // Half the bound is left for the pass itself to sync and copy.
        _dueAt = Clock::now() + _durableWithin / 2;
        wake = true;
    }
    if (logPages >= kPassPages && !_wanted) {
        _wanted = true;
        wake = true;
    }
    if (wake) _wake.notify_one();
}

void WalKeeper::MakeDurableSoon() {
    {
        std::lock_guard lock(_mutex);
        _wanted = true;
    }
    _wake.notify_one();
}

int WalKeeper::TakeFault() { return _fault.exchange(SQLITE_OK); }

bool WalKeeper::IsDue() const { return _dueAt && Clock::now() >= *_dueAt; }

// Commits that arrive during a pass set a new deadline, so none is left
// uncovered; those that came before the pass synced the log are covered
// twice, and the second pass finds nothing to do.
void WalKeeper::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        while (!(_wanted || _stopping || IsDue())) {
            if (_dueAt) {
                _wake.wait_until(lock, *_dueAt);
            } else {
                _wake.wait(lock);
            }
        }
        const bool last = _stopping;
        _wanted = false;
        _dueAt.reset();
        lock.unlock();
        Pass();
        if (last) return;
        lock.lock();
    }
}

// A passive checkpoint never blocks the game thread's commits: they append
// to the log while it runs. When it has pages to copy it syncs the log
// first (every commit so far is then on the disk) and the file after. When
// another reader kept it from copying, the log is synced on its own.
void WalKeeper::Pass() {
    int result = _connection ? SQLITE_OK : Connect();
    if (result == SQLITE_OK) {
        int logged = 0, copied = 0;
        result = sqlite3_wal_checkpoint_v2(_connection.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
        if (result == SQLITE_BUSY || (result == SQLITE_OK && copied < logged)) {
            result = SyncLog();
        } else if (result == SQLITE_OK && copied > 0 && _logPages.load() == logged) {
            result = StartLogOver();  // no commit came during the checkpoint: all of the log is copied
        }
        if (result == SQLITE_OK && logged >= kRestartPages) result = Restart();
    }
    if (result != SQLITE_OK) _fault.store(result);
}

// Commits that come faster than a pass syncs the disk (a headless run at
// full speed) append to the log during every pass, so it is never all copied
// and never starts over. Then a restarting checkpoint copies the few pages
// of the last pass's commits while it holds commits off, and lets the log
// start over. It does not wait for the game thread: it gives up at once if
// a commit is under way, and the next pass tries again.
int WalKeeper::Restart() {
    const int result = sqlite3_wal_checkpoint_v2(_connection.get(), nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
    if (result == SQLITE_BUSY) return SQLITE_OK;
    return result == SQLITE_OK ? StartLogOver() : result;
}

// Once the whole log is copied, the next write starts it over, and first
// writes and syncs its new header. The keeper makes that write itself (the
// file's user version, written back unchanged) so that the sync falls on its
// thread rather than in a save. It gives up at once when a commit is under
// way, which then starts the log over itself; a save that comes while the
// keeper writes waits for that one sync of the header.
int WalKeeper::StartLogOver() {
    sqlite3* db = _connection.get();
    int result = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (result == SQLITE_BUSY) return SQLITE_OK;
    if (result != SQLITE_OK) return result;
    sqlite3_stmt* read = nullptr;
    result = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &read, nullptr);
    sqlite3_int64 version = 0;
    if (result == SQLITE_OK && (result = sqlite3_step(read)) == SQLITE_ROW) {
        version = sqlite3_column_int64(read, 0);
        result = SQLITE_OK;
    }
    sqlite3_finalize(read);
    const std::string write = "PRAGMA user_version = " + std::to_string(version);
    if (result == SQLITE_OK) result = sqlite3_exec(db, write.c_str(), nullptr, nullptr, nullptr);
    if (result == SQLITE_OK) result = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return result;
}

int WalKeeper::Connect() {
    sqlite3* raw = nullptr;
    int result = sqlite3_open_v2(_file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    _connection.reset(raw);
    // A connection learns that the file is in WAL mode only once it reads
    // it; until then a checkpoint quietly does nothing.
    if (result == SQLITE_OK) result = sqlite3_exec(raw, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    // Its own commits (see StartLogOver) need no sync; its checkpoints still
    // sync the log and the file.
    if (result == SQLITE_OK) result = sqlite3_exec(raw, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) _connection.reset();
    return result;
}

int WalKeeper::SyncLog() {
    sqlite3_file* log = nullptr;
    const int result = sqlite3_file_control(_connection.get(), "main", SQLITE_FCNTL_JOURNAL_POINTER, &log);
    if (result != SQLITE_OK || !log || !log->pMethods) return result;  // no log open: nothing to sync
    return log->pMethods->xSync(log, SQLITE_SYNC_NORMAL);
}
