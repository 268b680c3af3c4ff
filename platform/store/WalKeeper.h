#pragma once
// The background side of a store file in WAL mode: a thread with its own
// connection that copies the write-ahead log back into the file
// (checkpoints), so that the game thread's commits never wait for the disk.
// The game thread tells it of each commit; it never blocks the caller.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

class WalKeeper {
public:
    // Starts the thread for the store file `file`. `durableWithin` bounds
    // how long a commit may stay short of the disk while commits arrive.
    WalKeeper(std::filesystem::path file, std::chrono::milliseconds durableWithin);
    WalKeeper(const WalKeeper&) = delete;
    WalKeeper& operator=(const WalKeeper&) = delete;
    // Waits for a running checkpoint: call it when the game quits, not
    // inside a frame.
    ~WalKeeper();

    // A commit has put the log at `logPages` pages. Game thread; no wait.
    void Committed(int logPages);
    // Asks for a checkpoint now. No wait.
    void MakeDurableSoon();
    // The SQLite result code of a checkpoint that failed since the last
    // call, or SQLITE_OK (0).
    int TakeFault();

private:
    void Wake();
    void Run();

    std::filesystem::path _file;
    std::chrono::milliseconds _durableWithin;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _wanted = false;
    bool _stopping = false;
    std::atomic<int> _fault{0};
    std::thread _thread;
};
