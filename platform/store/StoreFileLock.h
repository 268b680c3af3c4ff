#pragma once
// The operating system's lock on a store file, held while one game uses
// it, so that a second game on the same file is refused instead of mixing
// its saves with the first one's. The kernel drops the lock when the
// process ends, however it ends: a killed game never blocks the next start.
// The lock sits on the open file, not on a lock file beside it.
//
// It also remembers which file it locked, so the store can tell when its
// path no longer names that file (deleted or moved while the game runs).
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

class StoreFileLock {
public:
    // Why a lock was not taken.
    enum class Refusal {
        None,
        InUse,        // another process holds it
        Unreachable,  // the path cannot be opened at all (a folder on the way cannot be searched, a name too long)
    };

    struct Taking;

    // Locks `file`, creating it empty when it is missing and its folder can
    // be written. A file that can only be read is locked through a read-only
    // descriptor; a file this process may not open, or a missing one in a
    // folder it may not write, gives a lock that holds nothing.
    static Taking Take(const std::filesystem::path& file);

    StoreFileLock(StoreFileLock&& other) noexcept;
    StoreFileLock& operator=(StoreFileLock&& other) noexcept;
    StoreFileLock(const StoreFileLock&) = delete;
    StoreFileLock& operator=(const StoreFileLock&) = delete;
    // Releases the lock. Release it after every connection to the file has
    // closed: the lock's descriptor is the last one this process holds on it.
    ~StoreFileLock();

    // Whether `file` still names the file this lock holds.
    bool StillNames(const std::filesystem::path& file) const;

private:
    explicit StoreFileLock(int fd);

    int _fd = -1;
    // The locked file, as the system names it (device and file number).
    dev_t _device = 0;
    ino_t _inode = 0;
};

struct StoreFileLock::Taking {
    std::optional<StoreFileLock> lock;  // set when refusal is None
    Refusal refusal = Refusal::None;
    std::string reason;  // the operating system's words, for the log
    int error = 0;       // its errno, when it refused
};
