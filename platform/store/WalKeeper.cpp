#include "platform/store/WalKeeper.h"

#include <sqlite3.h>

#include <memory>
#include <utility>

namespace {

// Log pages after which a checkpoint copies the log into the file (about 1 MB).
constexpr int kCheckpointPages = 1000;

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;

}  // namespace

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

void WalKeeper::Committed(int logPages) {
    if (logPages >= kCheckpointPages) Wake();
}

void WalKeeper::MakeDurableSoon() { Wake(); }

int WalKeeper::TakeFault() { return _fault.exchange(SQLITE_OK); }

void WalKeeper::Wake() {
    {
        std::lock_guard lock(_mutex);
        _wanted = true;
    }
    _wake.notify_one();
}

// A passive checkpoint never blocks the game thread's commits: they append
// to the log while it copies, and the log starts over once all of it is
// copied.
void WalKeeper::Run() {
    Db connection;
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _wanted || _stopping; });
        if (_stopping) return;
        _wanted = false;
        lock.unlock();
        int result = SQLITE_OK;
        if (!connection) {
            sqlite3* raw = nullptr;
            result = sqlite3_open_v2(_file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
            connection.reset(raw);
            // A connection learns that the file is in WAL mode only once it
            // reads it; until then a checkpoint quietly does nothing.
            if (result == SQLITE_OK) {
                result = sqlite3_exec(raw, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
            }
            if (result != SQLITE_OK) connection.reset();
        }
        if (connection) {
            result = sqlite3_wal_checkpoint_v2(connection.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        }
        if (result != SQLITE_OK && result != SQLITE_BUSY) _fault.store(result);
        lock.lock();
    }
}
