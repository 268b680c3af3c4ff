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

#include "platform/store/StoreBackend.h"
#include "platform/store/WalKeeper.h"

class Log;
struct sqlite3;
struct sqlite3_stmt;

// Why a file could not be opened as a store.
enum class SqliteFault {
    None,
    Damaged,     // not one of our store files, or its contents are broken
    Unwritable,  // may be sound, but this process cannot write it now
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
    // Save failures are reported to `log`, which must outlive the backend.
    // `durableWithin`: how long a commit may stay short of the disk.
    static Opening Open(const std::filesystem::path& file, Log& log,
                        std::chrono::milliseconds durableWithin = std::chrono::seconds(1));

    // Every value of a store file, read without writing anything; nullopt
    // when the file cannot be read as a store.
    static std::optional<StoreSnapshot> ReadOnly(const std::filesystem::path& file);

    SqliteBackend(const SqliteBackend&) = delete;
    SqliteBackend& operator=(const SqliteBackend&) = delete;
    // Waits for a running checkpoint and then for the final one: call it
    // when the game quits, not inside a frame.
    ~SqliteBackend() override;

    // Hands over the values loaded at open; empty when called again.
    StoreSnapshot LoadAll() override;
    bool Commit(const StoreBatch& batch, const StoreSnapshot& everything) override;
    SaveFault fault() const override { return _fault; }
    void MakeDurableSoon() override { _keeper->MakeDurableSoon(); }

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

    SqliteBackend(std::filesystem::path file, Log& log, Db db, Statements statements, StoreSnapshot loaded,
                  std::chrono::milliseconds durableWithin);

    static Statements Prepare(sqlite3* db, int& result);
    bool Apply(const StoreBatch& batch);
    int Upsert(const std::string& key, const StoreValue& value);
    bool Fail(const char* step);
    void ReportCheckpointFault();

    static int OnWalCommit(void* self, sqlite3* db, const char* name, int pages);

    std::filesystem::path _file;
    Log& _log;
    Db _db;
    Statements _statements;
    StoreSnapshot _loaded;
    SaveFault _fault = SaveFault::None;
    std::unique_ptr<WalKeeper> _keeper;  // told of every commit by OnWalCommit
};
