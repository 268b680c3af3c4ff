#pragma once
// A disk that can lose power, under SQLite. While it lives it is the
// process's default SQLite VFS: every call goes on to the real one ("unix"),
// and for each store file (the database, its log, a rollback journal) it
// keeps the bytes as of the file's last sync and every write and truncation
// since. After a given number of such writes and syncs the power goes: the
// record freezes (the files keep working for the process, but nothing more
// counts as written), and WriteAfterCut() lays out what a disk could hold
// after that moment: the synced bytes, with each later write kept whole,
// dropped, or torn at a sector boundary.
//
// A sync here only moves the record along and never flushes the real disk:
// the record is the disk that loses power, and real flushes would only slow
// the loop that cuts it.
//
// It can also play a nearly full disk: past a quota of free bytes, a write
// that grows a file fails as SQLite's full disk (SQLITE_FULL).
//
// Deleting a file counts as on the disk at once, and the -shm index is not
// kept (SQLite rebuilds it from the log when the first connection opens).
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

class PowerCutVfs {
public:
    // Registers itself as the default VFS; the destructor gives "unix" the
    // place back. One at a time, and it must outlive every connection opened
    // while it lived.
    PowerCutVfs();
    ~PowerCutVfs();
    PowerCutVfs(const PowerCutVfs&) = delete;
    PowerCutVfs& operator=(const PowerCutVfs&) = delete;

    // Starts a new record: store files count as synced as they are when they
    // are next opened. The power goes after `eventsBeforeCut` more writes,
    // truncations and syncs of store files.
    void Arm(std::int64_t eventsBeforeCut);
    // The files as they were when the record started hold save `counter`:
    // it is on the disk.
    void Restored(int counter);
    // Takes the power now, if it has not gone yet.
    void CutNow();
    bool IsCut() const;

    // Save `counter` has returned true. Ignored once the power has gone.
    void Acknowledge(int counter);
    // The last save acknowledged before the power went.
    int lastAcknowledged() const;
    // The last save acknowledged when a log was last synced before the power
    // went (or the one restored): a save the disk must keep.
    int acknowledgedAtLastSync() const;

    // Writes the store files as the disk may hold them after the cut into
    // `folder` (which must exist), under their own names. `random` picks
    // what became of each unsynced write.
    void WriteAfterCut(const std::filesystem::path& folder, std::mt19937& random) const;

    // Free bytes left for store files to grow into; nullopt: no limit.
    void SetFreeBytes(std::optional<std::int64_t> bytes);

private:
    struct Change {
        std::int64_t offset = 0;  // a truncation: the new size
        std::string bytes;
        bool isTruncation = false;
    };
    struct Record {
        std::string synced;
        std::vector<Change> unsynced;
        std::int64_t size = 0;  // with every change applied
        bool isLog = false;
    };
    struct File;

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags);
    static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir);
    static int Access(sqlite3_vfs* vfs, const char* name, int flags, int* result);
    static int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out);
    static int Randomness(sqlite3_vfs* vfs, int size, char* out);
    static int Sleep(sqlite3_vfs* vfs, int micros);
    static int CurrentTime(sqlite3_vfs* vfs, double* now);
    static int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now);
    static int GetLastError(sqlite3_vfs* vfs, int size, char* out);

    static int Close(sqlite3_file* file);
    static int Read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset);
    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset);
    static int Truncate(sqlite3_file* file, sqlite3_int64 size);
    static int Sync(sqlite3_file* file, int flags);
    static int FileSize(sqlite3_file* file, sqlite3_int64* size);
    static int Lock(sqlite3_file* file, int level);
    static int Unlock(sqlite3_file* file, int level);
    static int CheckReservedLock(sqlite3_file* file, int* result);
    static int FileControl(sqlite3_file* file, int op, void* arg);
    static int SectorSize(sqlite3_file* file);
    static int DeviceCharacteristics(sqlite3_file* file);
    static int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out);
    static int ShmLock(sqlite3_file* file, int offset, int count, int flags);
    static void ShmBarrier(sqlite3_file* file);
    static int ShmUnmap(sqlite3_file* file, int deleteFlag);
    static int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out);
    static int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page);

    static PowerCutVfs& Of(sqlite3_vfs* vfs) { return *static_cast<PowerCutVfs*>(vfs->pAppData); }
    // False once the power has gone; counts the event, and takes the power
    // when it is the one the cut was set for. Called with the mutex held.
    bool Counts();
    static void Apply(std::string& bytes, const Change& change);

    sqlite3_vfs _vfs{};
    sqlite3_vfs* _real = nullptr;
    sqlite3_io_methods _methods{};
    mutable std::mutex _mutex;  // the record is shared by every connection's thread
    std::map<std::string, Record> _records;  // by full path; only while armed
    bool _armed = false;
    bool _cut = false;
    std::int64_t _eventsLeft = 0;
    int _lastAcknowledged = 0;
    int _acknowledgedAtSync = 0;
    std::optional<std::int64_t> _freeBytes;
};
