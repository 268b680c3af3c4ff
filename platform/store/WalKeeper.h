#pragma once
// The background side of a store file in WAL mode: a thread with its own
// connection that makes the game thread's commits durable and keeps the
// write-ahead log short, so that those commits never wait for the disk.
//
// A commit reaches the operating system when it returns (it survives a
// killed process) but reaches the disk only when the log is synced. The
// keeper syncs it at most `durableWithin` after a commit, while commits
// arrive, and copies it back into the file (a checkpoint) in the same pass;
// it also passes when asked (MakeDurableSoon) and when it stops. A power cut
// thus loses at most about `durableWithin` of commits and leaves the file
// whole. Passes also run whenever the log has grown by a few hundred pages,
// so that a fast run of commits cannot grow it unchecked.
//
// The game thread only tells the keeper of commits; it never waits for a
// pass.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

struct sqlite3;

class WalKeeper {
public:
    // Starts the thread for the store file `file`.
    WalKeeper(std::filesystem::path file, std::chrono::milliseconds durableWithin);
    WalKeeper(const WalKeeper&) = delete;
    WalKeeper& operator=(const WalKeeper&) = delete;
    // Makes every commit so far durable, then stops the thread: it waits
    // for the disk, so call it when the game quits, not inside a frame.
    ~WalKeeper();

    // A commit has put the log at `logPages` pages. Game thread; no wait.
    void Committed(int logPages);
    // Asks for a pass now (the app goes to the background). No wait.
    void MakeDurableSoon();
    // The SQLite result code of a pass that failed since the last call, or
    // SQLITE_OK (0).
    int TakeFault();

private:
    using Clock = std::chrono::steady_clock;
    struct CloseDb {
        void operator()(sqlite3* db) const;
    };

    bool IsDue() const;
    void Run();
    void Pass();
    int Connect();
    int SyncLog();
    int Restart();
    int StartLogOver();

    std::filesystem::path _file;
    std::chrono::milliseconds _durableWithin;
    std::unique_ptr<sqlite3, CloseDb> _connection;  // the keeper thread's own
    std::mutex _mutex;  // never held while the disk is written or synced
    std::condition_variable _wake;
    // When the oldest commit that no pass has yet covered must be synced by.
    std::optional<Clock::time_point> _dueAt;
    bool _wanted = false;  // a pass now: asked for, or the log grew long
    bool _stopping = false;
    std::atomic<int> _logPages{0};  // the log's length after the game thread's latest commit
    std::atomic<int> _fault{0};
    std::thread _thread;
};
