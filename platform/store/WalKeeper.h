#pragma once
// The background side of a store file in WAL mode: a thread with its own
// connection that makes the game thread's commits durable and keeps the
// write-ahead log short, so that those commits do not wait for the disk.
//
// A commit has reached the operating system when it returns (it survives a
// killed process) but reaches the disk only when the log is synced. The
// keeper passes at most half of `durableWithin` after a commit, while
// commits arrive: it syncs the log and copies it back into the file (a
// checkpoint), then starts it over. It also passes when asked
// (MakeDurableSoon), when the log passes 256 pages, and when it stops. So a
// commit is on the disk within `durableWithin` as long as a pass takes less
// than the other half: a power cut loses at most that much and leaves the
// file whole.
//
// The game thread only tells the keeper of commits and never waits for a
// pass. Two things of the keeper's own can make a save wait, both short and
// rare: a save that comes while the keeper writes the first page of a
// started-over log (at most a few times a second) waits for one sync of the
// log's header; and when saves come faster than the disk syncs (a headless
// run at full speed), the log is never all copied in time, so once it
// passes 2 048 pages the keeper holds saves off while it copies the rest
// and syncs (about one save in two thousand then waits a millisecond or
// two).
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
