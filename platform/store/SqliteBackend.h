#pragma once
// Keeps the store in one SQLite file in WAL mode with synchronous=NORMAL.
// A commit has reached the operating system when Commit() returns, so it
// survives the process being killed. It reaches the disk within
// `durableWithin` (a second in the game), and sooner when the app goes to
// the background (MakeDurableSoon) or quits: a power cut rolls back at most
// that much of the newest commits and leaves the file whole. The backend's
// WalKeeper thread does every sync of the disk, so Commit() never waits for
// one (but for the rare save that meets the keeper's own short write: see
// WalKeeper).
//
// Keys and values go into SQL only as bound parameters. Each row keeps its
// value type; floats are kept as their 32 bits, so they come back bit-exact
// (negative zero and NaN payloads included).
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/StoreBackend.h"
#include "platform/store/StoreFileLock.h"
#include "platform/store/WalKeeper.h"

class Log;
struct sqlite3;
struct sqlite3_stmt;

// Why a file could not be opened as a store.
enum class SqliteFault {
    None,
    Damaged,     // one of our store files, or something that may have been one, with broken contents
    Unwritable,  // may be sound, but this process cannot write it now
    Foreign,     // plainly not a store file (another program's database, a store of a newer version): leave it be
};

class SqliteBackend final : public StoreBackend {
public:
    struct Opening {
        std::unique_ptr<SqliteBackend> backend;  // set only when fault is None
        SqliteFault fault = SqliteFault::None;
        std::string reason;                      // what went wrong, for the log
    };

    // Opens `file`, making an empty store of it when it is new or empty (its
    // folder must exist), checks it and loads every value for LoadAll().
    // `lock` is this process's lock on the file (StoreFileLock::Take), kept
    // for the life of the backend. A key whose row cannot be read as its type
    // is read as absent, or clamped into range, with one log line each.
    // Save failures are reported to `log`, which must outlive the backend.
    // `durableWithin`: how long a commit may stay short of the disk.
    static Opening Open(const std::filesystem::path& file, Log& log, StoreFileLock lock,
                        std::chrono::milliseconds durableWithin = std::chrono::seconds(1));

    // Every value of a store file, read without writing anything to it or
    // beside it (so in a read-only folder too); nullopt when the file cannot
    // be read as a store. Odd rows are read as Open reads them and logged.
    static std::optional<StoreSnapshot> ReadOnly(const std::filesystem::path& file, Log& log);

    SqliteBackend(const SqliteBackend&) = delete;
    SqliteBackend& operator=(const SqliteBackend&) = delete;
    // Waits for a running checkpoint and then for the final one: call it
    // when the game quits, not inside a frame.
    ~SqliteBackend() override;

    // Hands over the values loaded at open; empty when called again.
    StoreSnapshot LoadAll() override;
    // When the path no longer names the file (deleted or moved while the
    // game runs), first makes a new store file there and writes `everything`
    // into it, with one log line.
    bool Commit(const StoreBatch& batch, const StoreSnapshot& everything) override;
    SaveFault fault() const override { return _fault; }
    void MakeDurableSoon() override;

private:
    struct CloseDb {
        void operator()(sqlite3* db) const;
    };
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Db = std::unique_ptr<sqlite3, CloseDb>;
    using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;
    struct Statements {
        Statement begin, commit, rollback, upsert, erase, eraseAll, select;
    };
    // One open store file. Members go in reverse order: the keeper's
    // connection, then ours, then the lock, whose descriptor must be the
    // last one on the file.
    struct Connection {
        StoreFileLock lock;
        Db db;
        Statements statements;
        std::unique_ptr<WalKeeper> keeper;
    };
    struct Connecting;

    SqliteBackend(std::filesystem::path file, Log& log, std::unique_ptr<Connection> connection, StoreSnapshot loaded,
                  std::chrono::milliseconds durableWithin);

    static Connecting Connect(const std::filesystem::path& file, Log& log, StoreFileLock lock,
                              std::chrono::milliseconds durableWithin, StoreSnapshot& loaded);
    static Statements Prepare(sqlite3* db, int& result);
    void Attach(std::unique_ptr<Connection> connection);
    bool WriteAgain(const StoreSnapshot& everything);
    bool Apply(const StoreBatch& batch);
    int Upsert(const std::string& key, const StoreValue& value);
    bool Refused(SaveFault fault, const std::string& reason);
    bool Fail(const char* step);
    void ReportCheckpointFault();

    static int OnWalCommit(void* self, sqlite3* db, const char* name, int pages);

    std::filesystem::path _file;
    Log& _log;
    std::chrono::milliseconds _durableWithin;
    std::unique_ptr<Connection> _connection;  // empty after the file went away and no new one could be made
    StoreSnapshot _loaded;
    SaveFault _fault = SaveFault::None;
    int _reportedCheckpointFault = 0;
};
