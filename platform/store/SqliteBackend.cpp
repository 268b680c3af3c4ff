#include "platform/store/SqliteBackend.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/services/Log.h"

namespace fs = std::filesystem;

namespace {

// Marks a file as one of our stores ("CBkv"), so that another program's
// database found at our path is recognised and kept aside, not written into.
constexpr std::int64_t kApplicationId = 0x43426b76;
constexpr std::int64_t kLayoutVersion = 1;
// Value types as written in the file: never renumber.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;
constexpr int kPageSize = 1024;
// Only another process holding the file makes a save wait; give up soon.
constexpr int kBusyTimeoutMs = 100;

// The start of every SQLite file: its magic text, and where the file format
// versions for writing and reading sit.
constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero, 16 bytes
constexpr std::size_t kHeaderSize = 100;
constexpr std::size_t kWriteVersionAt = 18;
constexpr std::size_t kReadVersionAt = 19;

constexpr const char* kCreateTable =
    "CREATE TABLE store(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID";

struct Problem {
    SqliteFault fault;
    std::string reason;
};

// Our own statements are sound, so a plain SQLITE_ERROR while opening comes
// from the file's contents ("unsupported file format" for a header of a
// schema format no SQLite knows): the file is as damaged as a corrupt one,
// and taking it for an unwritable one would lose every later save.
SqliteFault FaultOf(int result) {
    const int primary = result & 0xff;
    const bool damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR;
    return damaged ? SqliteFault::Damaged : SqliteFault::Unwritable;
}

Problem ProblemOf(sqlite3* db, int result) {
    return {FaultOf(result), db ? sqlite3_errmsg(db) : sqlite3_errstr(result)};
}

// A file that exists but cannot be read (no permission, a folder) is as
// lost to the game as a broken one; SQLite would only say it cannot open it.
// So is a header naming file format versions that SQLite never writes (1 is
// a rollback journal, 2 a write-ahead log): SQLite would open such a file
// read-only, and every save would fail for good.
std::optional<std::string> ReadProblem(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        return std::string("cannot be read: ") + std::strerror(errno);
    }
    unsigned char header[kHeaderSize];
    const ssize_t got = ::read(fd, header, sizeof header);
    const int error = errno;
    ::close(fd);
    if (got < 0) return std::string("cannot be read: ") + std::strerror(error);
    const bool whole = got == static_cast<ssize_t>(sizeof header) && std::memcmp(header, kMagic, sizeof kMagic) == 0;
    auto known = [](unsigned char version) { return version == 1 || version == 2; };
    if (whole && !(known(header[kWriteVersionAt]) && known(header[kReadVersionAt]))) {
        return "its header names file format versions " + std::to_string(header[kWriteVersionAt]) + " and " +
               std::to_string(header[kReadVersionAt]);
    }
    return std::nullopt;
}

std::optional<Problem> QueryInt(sqlite3* db, const char* sql, std::int64_t& out) {
    sqlite3_stmt* raw = nullptr;
    int result = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (result == SQLITE_OK) {
        result = sqlite3_step(raw);
        if (result == SQLITE_ROW) out = sqlite3_column_int64(raw, 0);
    }
    std::optional<Problem> problem;
    if (result != SQLITE_ROW) problem = ProblemOf(db, result);
    sqlite3_finalize(raw);
    return problem;
}

std::optional<Problem> QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* raw = nullptr;
    int result = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    out.clear();
    if (result == SQLITE_OK) {
        result = sqlite3_step(raw);
        if (result == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
            if (text) out.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
        } else if (result == SQLITE_DONE) {
            result = SQLITE_ROW;  // no row: empty text
        }
    }
    std::optional<Problem> problem;
    if (result != SQLITE_ROW) problem = ProblemOf(db, result);
    sqlite3_finalize(raw);
    return problem;
}

std::optional<Problem> Exec(sqlite3* db, const std::string& sql) {
    const int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) return ProblemOf(db, result);
    return std::nullopt;
}

Problem Damaged(std::string reason) { return {SqliteFault::Damaged, std::move(reason)}; }

// Checks that the file is empty (fresh) or one of our stores of this layout.
std::optional<Problem> CheckLayout(sqlite3* db, bool& fresh) {
    std::int64_t applicationId = 0, objects = 0, version = 0;
    if (auto problem = QueryInt(db, "PRAGMA application_id", applicationId)) return problem;
    if (auto problem = QueryInt(db, "SELECT count(*) FROM sqlite_schema", objects)) return problem;
    if (auto problem = QueryInt(db, "PRAGMA user_version", version)) return problem;
    fresh = applicationId == 0 && objects == 0;
    if (fresh) return std::nullopt;
    if (applicationId != kApplicationId) return Damaged("it is another kind of SQLite database");
    if (version != kLayoutVersion) return Damaged("its layout version is " + std::to_string(version));
    std::string table;
    if (auto problem = QueryText(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'store'", table)) {
        return problem;
    }
    if (table != kCreateTable) return Damaged("its store table is missing or different");
    return std::nullopt;
}

std::optional<Problem> QuickCheck(sqlite3* db) {
    std::string verdict;
    if (auto problem = QueryText(db, "PRAGMA quick_check(1)", verdict)) return problem;
    if (verdict != "ok") return Damaged("integrity check: " + verdict);
    return std::nullopt;
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string_view();
}

// Column types are checked before any value is read: reading converts,
// and after a conversion SQLite no longer tells the stored type.
std::optional<StoreValue> ReadValue(sqlite3_stmt* select) {
    if (sqlite3_column_type(select, 1) != SQLITE_INTEGER) return std::nullopt;
    const bool isNumber = sqlite3_column_type(select, 2) == SQLITE_INTEGER;
    const bool isText = sqlite3_column_type(select, 2) == SQLITE_TEXT;
    const std::int64_t number = isNumber ? sqlite3_column_int64(select, 2) : 0;
    switch (sqlite3_column_int64(select, 1)) {
        case kTypeInt:
            if (!isNumber || number < std::numeric_limits<std::int32_t>::min() ||
                number > std::numeric_limits<std::int32_t>::max()) {
                return std::nullopt;
            }
            return StoreValue(static_cast<std::int32_t>(number));
        case kTypeFloat:
            if (!isNumber || number < 0 || number > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
            return StoreValue(std::bit_cast<float>(static_cast<std::uint32_t>(number)));
        case kTypeString:
            if (!isText) return std::nullopt;
            return StoreValue(std::string(ColumnText(select, 2)));
        default:
            return std::nullopt;
    }
}

std::optional<Problem> LoadRows(sqlite3* db, sqlite3_stmt* select, StoreSnapshot& values) {
    int result;
    while ((result = sqlite3_step(select)) == SQLITE_ROW) {
        const bool textKey = sqlite3_column_type(select, 0) == SQLITE_TEXT;
        std::optional<StoreValue> value = ReadValue(select);
        const std::string key(ColumnText(select, 0));
        if (!textKey || !value) {
            sqlite3_reset(select);
            return Damaged("key '" + key + "' holds a value of no known type");
        }
        values.emplace(key, std::move(*value));
    }
    sqlite3_reset(select);
    if (result != SQLITE_DONE) return ProblemOf(db, result);
    return std::nullopt;
}

int Step(sqlite3_stmt* statement) {
    const int result = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return result;
}

}  // namespace

void SqliteBackend::CloseDb::operator()(sqlite3* db) const { sqlite3_close(db); }

void SqliteBackend::Finalize::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteBackend::Opening SqliteBackend::Open(const fs::path& file, Log& log, std::chrono::milliseconds durableWithin) {
    auto failed = [](Problem problem) { return Opening{nullptr, problem.fault, std::move(problem.reason)}; };
    if (auto problem = ReadProblem(file)) return failed(Damaged(*problem));

    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int opened = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    Db db(raw);
    if (opened != SQLITE_OK) return failed(ProblemOf(db.get(), opened));
    if (sqlite3_db_readonly(db.get(), "main") == 1) return failed({SqliteFault::Unwritable, "the file is read-only"});
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

    // Until the file has passed every check, closing must not copy its log
    // into it (nor delete the log): a damaged file is kept as it was found.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Everything is read and checked before anything is written.
    bool fresh = false;
    if (auto problem = CheckLayout(db.get(), fresh)) return failed(*problem);
    // A file without our table may still be broken inside (its free-page
    // list, say): it is checked as well, or the store made in it is found
    // damaged at the next start, with everything saved in it since.
    if (auto problem = QuickCheck(db.get())) return failed(*problem);
    if (fresh) {
        // A save writes each changed page whole into the log; a game's values
        // are small, so small pages keep a save short (the size is set for good
        // by the first write).
        if (auto problem = Exec(db.get(), "PRAGMA page_size = " + std::to_string(kPageSize))) return failed(*problem);
    }
    std::string mode;
    if (auto problem = QueryText(db.get(), "PRAGMA journal_mode=WAL", mode)) return failed(*problem);
    if (mode != "wal") {
        log.Write("store: " + file.string() + " cannot use a write-ahead log; using journal mode " + mode);
    }
    if (auto problem = Exec(db.get(), "PRAGMA synchronous=NORMAL")) return failed(*problem);
    if (fresh) {
        const std::string create = "BEGIN IMMEDIATE; " + std::string(kCreateTable) +
                                   "; PRAGMA application_id = " + std::to_string(kApplicationId) +
                                   "; PRAGMA user_version = " + std::to_string(kLayoutVersion) + "; COMMIT";
        if (auto problem = Exec(db.get(), create)) return failed(*problem);
    }

    int prepared = SQLITE_OK;
    Statements statements = Prepare(db.get(), prepared);
    if (prepared != SQLITE_OK) return failed(ProblemOf(db.get(), prepared));
    StoreSnapshot loaded;
    if (auto problem = LoadRows(db.get(), statements.select.get(), loaded)) return failed(*problem);
    // When the game quits, the log is copied back and removed: one file again.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    return Opening{std::unique_ptr<SqliteBackend>(
                       new SqliteBackend(file, log, std::move(db), std::move(statements), std::move(loaded), durableWithin)),
                   SqliteFault::None, {}};
}

std::optional<StoreSnapshot> SqliteBackend::ReadOnly(const fs::path& file) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    Db db(raw);
    if (opened != SQLITE_OK) return std::nullopt;
    bool fresh = false;
    if (CheckLayout(db.get(), fresh)) return std::nullopt;
    if (fresh) return StoreSnapshot();
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db.get(), "SELECT key, type, value FROM store", -1, &select, nullptr) != SQLITE_OK) {
        return std::nullopt;
    }
    Statement owned(select);
    StoreSnapshot values;
    if (LoadRows(db.get(), select, values)) return std::nullopt;
    return values;
}

SqliteBackend::Statements SqliteBackend::Prepare(sqlite3* db, int& result) {
    Statements statements;
    auto prepare = [&](Statement& statement, const char* sql) {
        if (result != SQLITE_OK) return;
        sqlite3_stmt* raw = nullptr;
        result = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
    };
    prepare(statements.begin, "BEGIN IMMEDIATE");
    prepare(statements.commit, "COMMIT");
    prepare(statements.rollback, "ROLLBACK");
    prepare(statements.upsert, "INSERT OR REPLACE INTO store(key, type, value) VALUES(?1, ?2, ?3)");
    prepare(statements.erase, "DELETE FROM store WHERE key = ?1");
    prepare(statements.eraseAll, "DELETE FROM store");
    prepare(statements.select, "SELECT key, type, value FROM store");
    return statements;
}

SqliteBackend::SqliteBackend(fs::path file, Log& log, Db db, Statements statements, StoreSnapshot loaded,
                             std::chrono::milliseconds durableWithin)
    : _file(std::move(file)),
      _log(log),
      _db(std::move(db)),
      _statements(std::move(statements)),
      _loaded(std::move(loaded)) {
    // Our hook replaces SQLite's own checkpoint-on-commit, which would make
    // a save now and then wait for two disk flushes.
    _keeper = std::make_unique<WalKeeper>(_file, durableWithin);
    sqlite3_wal_hook(_db.get(), &SqliteBackend::OnWalCommit, this);
}

SqliteBackend::~SqliteBackend() {
    sqlite3_wal_hook(_db.get(), nullptr, nullptr);
    _keeper.reset();
}

StoreSnapshot SqliteBackend::LoadAll() { return std::exchange(_loaded, {}); }

bool SqliteBackend::Commit(const StoreBatch& batch, const StoreSnapshot&) {
    ReportCheckpointFault();
    if (batch.IsEmpty()) return true;
    if (Step(_statements.begin.get()) != SQLITE_DONE) return Fail("starting");
    if (!Apply(batch)) {
        Fail("writing");
        Step(_statements.rollback.get());
        return false;
    }
    if (Step(_statements.commit.get()) != SQLITE_DONE) {
        Fail("committing");
        if (!sqlite3_get_autocommit(_db.get())) Step(_statements.rollback.get());
        return false;
    }
    _fault = SaveFault::None;
    return true;
}

bool SqliteBackend::Apply(const StoreBatch& batch) {
    if (batch.deleteAllFirst && Step(_statements.eraseAll.get()) != SQLITE_DONE) return false;
    sqlite3_stmt* erase = _statements.erase.get();
    for (const auto& [key, value] : batch.changes) {
        int result;
        if (value) {
            result = Upsert(key, *value);
        } else {
            sqlite3_bind_text(erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            result = Step(erase);
        }
        if (result != SQLITE_DONE) return false;
    }
    return true;
}

int SqliteBackend::Upsert(const std::string& key, const StoreValue& value) {
    sqlite3_stmt* upsert = _statements.upsert.get();
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(upsert, 2, kTypeInt);
        sqlite3_bind_int64(upsert, 3, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        sqlite3_bind_int(upsert, 2, kTypeFloat);
        sqlite3_bind_int64(upsert, 3, std::bit_cast<std::uint32_t>(*real));
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_int(upsert, 2, kTypeString);
        sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    return Step(upsert);
}

bool SqliteBackend::Fail(const char* step) {
    _fault = SaveFault::Other;
    _log.Write("store: saving to " + _file.string() + " failed while " + step + ": " + sqlite3_errmsg(_db.get()));
    return false;
}

void SqliteBackend::ReportCheckpointFault() {
    const int fault = _keeper->TakeFault();
    if (fault != SQLITE_OK) {
        _log.Write("store: copying the log of " + _file.string() + " into the file failed: " + sqlite3_errstr(fault));
    }
}

int SqliteBackend::OnWalCommit(void* self, sqlite3*, const char*, int pages) {
    static_cast<SqliteBackend*>(self)->_keeper->Committed(pages);
    return SQLITE_OK;
}
