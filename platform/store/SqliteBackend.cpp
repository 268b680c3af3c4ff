#include "platform/store/SqliteBackend.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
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
// Only the store's own keeper, writing the first page of a log started
// over, holds a save off, for a fraction of a millisecond: a save looks
// again every 100 us (SQLite's own wait sleeps a whole millisecond first),
// and gives up after 100 ms.
constexpr int kBusyPollMicros = 100;
constexpr int kBusyPolls = 1000;

// The start of every SQLite file: its magic text, and where the file format
// versions for writing and reading sit.
constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero, 16 bytes
constexpr std::size_t kHeaderSize = 100;
constexpr std::size_t kWriteVersionAt = 18;
constexpr std::size_t kReadVersionAt = 19;
constexpr std::size_t kUserVersionAt = 60;
constexpr std::size_t kApplicationIdAt = 68;

constexpr const char* kForeign = "it is another program's database";
constexpr const char* kNewer = "this store was written by a newer version of the game";

constexpr const char* kCreateTable =
    "CREATE TABLE store(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID";

struct Problem {
    SqliteFault fault;
    std::string reason;
};

Problem Damaged(std::string reason) { return {SqliteFault::Damaged, std::move(reason)}; }

// Our own statements are sound, so a plain SQLITE_ERROR while opening comes
// from the file's contents ("unsupported file format" for a header of a
// schema format no SQLite knows): the file is as damaged as a corrupt one,
// and taking it for an unwritable one would lose every later save.
SqliteFault FaultOf(int result) {
    const int primary = result & 0xff;
    const bool damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR;
    return damaged ? SqliteFault::Damaged : SqliteFault::Unwritable;
}

// What the operating system said, where it said something: SQLite's own
// words for a failed read or write ("disk I/O error", "unable to open
// database file") hide whether the disk is full, read-only or gone.
std::string CauseOf(sqlite3* db, int result) {
    const int error = db ? sqlite3_system_errno(db) : 0;
    const int primary = result & 0xff;
    if (primary == SQLITE_FULL) {
        return error == ENOSPC || error == EDQUOT ? std::strerror(error) : "the disk is full";
    }
    const bool fromTheSystem = primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY;
    if (fromTheSystem && error != 0) return std::strerror(error);
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
}

Problem ProblemOf(sqlite3* db, int result) { return {FaultOf(result), CauseOf(db, result)}; }

SaveFault FaultOfSqlite(int result, int error) {
    const int primary = result & 0xff;
    if (primary == SQLITE_FULL) return SaveFault::Full;
    if (primary == SQLITE_READONLY) return SaveFault::ReadOnly;
    return SaveFaultOfErrno(error);
}

std::int64_t HeaderNumber(const unsigned char* at) {
    return (std::int64_t{at[0]} << 24) | (at[1] << 16) | (at[2] << 8) | at[3];
}

// A file that exists but cannot be read (no permission) is as lost to the
// game as a broken one; SQLite would only say it cannot open it. So is a
// header naming file format versions that SQLite never writes (1 is a
// rollback journal, 2 a write-ahead log): SQLite would open such a file
// read-only, and every save would fail for good. Another program's mark, or
// our mark with a newer layout, is told from the header before SQLite opens
// the file and makes its log beside it: such a file is left exactly as it is.
std::optional<Problem> ReadProblem(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        return Damaged(std::string("cannot be read: ") + std::strerror(errno));
    }
    unsigned char header[kHeaderSize];
    const ssize_t got = ::read(fd, header, sizeof header);
    const int error = errno;
    ::close(fd);
    if (got < 0) return Damaged(std::string("cannot be read: ") + std::strerror(error));
    const bool whole = got == static_cast<ssize_t>(sizeof header) && std::memcmp(header, kMagic, sizeof kMagic) == 0;
    if (!whole) return std::nullopt;
    auto known = [](unsigned char version) { return version == 1 || version == 2; };
    if (!(known(header[kWriteVersionAt]) && known(header[kReadVersionAt]))) {
        return Damaged("its header names file format versions " + std::to_string(header[kWriteVersionAt]) + " and " +
                       std::to_string(header[kReadVersionAt]));
    }
    const std::int64_t applicationId = HeaderNumber(header + kApplicationIdAt);
    if (applicationId != 0 && applicationId != kApplicationId) return Problem{SqliteFault::Foreign, kForeign};
    if (applicationId == kApplicationId && HeaderNumber(header + kUserVersionAt) > kLayoutVersion) {
        return Problem{SqliteFault::Foreign, kNewer};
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

// Checks that the file is empty (fresh) or one of our stores of this layout.
std::optional<Problem> CheckLayout(sqlite3* db, bool& fresh) {
    std::int64_t applicationId = 0, objects = 0, version = 0;
    if (auto problem = QueryInt(db, "PRAGMA application_id", applicationId)) return problem;
    if (auto problem = QueryInt(db, "SELECT count(*) FROM sqlite_schema", objects)) return problem;
    if (auto problem = QueryInt(db, "PRAGMA user_version", version)) return problem;
    fresh = applicationId == 0 && objects == 0;
    if (fresh) return std::nullopt;
    if (applicationId != kApplicationId) return Problem{SqliteFault::Foreign, kForeign};
    // A later game may change the layout; this one must not take its store
    // for a damaged one and put it aside.
    if (version > kLayoutVersion) return Problem{SqliteFault::Foreign, kNewer};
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

int WaitBriefly(void*, int polls) {
    if (polls >= kBusyPolls) return 0;
    ::usleep(kBusyPollMicros);
    return 1;
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string_view();
}

constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

// A row as read: its value, or none when it is read as absent, and what was
// odd about it (empty when nothing was).
struct RowValue {
    std::optional<StoreValue> value;
    std::string odd;
};

RowValue ReadInt(sqlite3_stmt* select) {
    const int storage = sqlite3_column_type(select, 2);
    double number = 0;
    if (storage == SQLITE_INTEGER) {
        const std::int64_t whole = sqlite3_column_int64(select, 2);
        if (whole >= kIntMin && whole <= kIntMax) return {StoreValue(static_cast<std::int32_t>(whole)), {}};
        number = static_cast<double>(whole);
    } else if (storage == SQLITE_FLOAT) {
        number = sqlite3_column_double(select, 2);
        if (std::isnan(number)) return {std::nullopt, "holds NaN where an int belongs"};
    } else {
        return {std::nullopt, std::string(storage == SQLITE_TEXT ? "holds text" : "holds bytes") + " where an int belongs"};
    }
    const auto clamped = static_cast<std::int32_t>(std::clamp(std::trunc(number), double(kIntMin), double(kIntMax)));
    return {StoreValue(clamped), "holds " + std::string(ColumnText(select, 2)) + " where an int belongs; read as " +
                                     std::to_string(clamped)};
}

RowValue ReadFloat(sqlite3_stmt* select) {
    const int storage = sqlite3_column_type(select, 2);
    if (storage == SQLITE_INTEGER) {
        const std::int64_t bits = sqlite3_column_int64(select, 2);
        if (bits >= 0 && bits <= std::numeric_limits<std::uint32_t>::max()) {
            return {StoreValue(std::bit_cast<float>(static_cast<std::uint32_t>(bits))), {}};
        }
        return {std::nullopt, "holds " + std::to_string(bits) + ", which is not the bits of a float"};
    }
    if (storage == SQLITE_FLOAT) {
        const auto real = static_cast<float>(sqlite3_column_double(select, 2));
        return {StoreValue(real), "holds a real where a float's bits belong; read as " + std::to_string(real)};
    }
    return {std::nullopt, std::string(storage == SQLITE_TEXT ? "holds text" : "holds bytes") + " where a float belongs"};
}

// Column types are checked before any value is read: reading converts,
// and after a conversion SQLite no longer tells the stored type.
RowValue ReadValue(sqlite3_stmt* select) {
    if (sqlite3_column_type(select, 1) != SQLITE_INTEGER) return {std::nullopt, "holds a value of no known type"};
    switch (sqlite3_column_int64(select, 1)) {
        case kTypeInt:
            return ReadInt(select);
        case kTypeFloat:
            return ReadFloat(select);
        case kTypeString:
            if (sqlite3_column_type(select, 2) == SQLITE_TEXT) return {StoreValue(std::string(ColumnText(select, 2))), {}};
            return {std::nullopt, "holds something other than text where text belongs"};
        default:
            return {std::nullopt, "holds a value of no known type"};
    }
}

// Reads every row. One odd row costs only its own key: it is read as absent
// (the game's default) or clamped into range, and described in `odd`, one
// line each; only a file SQLite cannot read is a damaged store.
std::optional<Problem> LoadRows(sqlite3* db, sqlite3_stmt* select, StoreSnapshot& values,
                                std::vector<std::string>& odd) {
    int result;
    while ((result = sqlite3_step(select)) == SQLITE_ROW) {
        if (sqlite3_column_type(select, 0) != SQLITE_TEXT) {
            odd.push_back("a row whose key is not text is left out");
            continue;
        }
        RowValue row = ReadValue(select);
        const std::string key(ColumnText(select, 0));
        if (!row.odd.empty()) odd.push_back("key '" + key + "' " + row.odd + (row.value ? "" : "; read as absent"));
        if (row.value) values.emplace(key, std::move(*row.value));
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

// What Connect made of a file: a connection, or the problem.
struct SqliteBackend::Connecting {
    std::unique_ptr<Connection> connection;  // set only when fault is None
    SqliteFault fault = SqliteFault::None;
    std::string reason;
};

SqliteBackend::Opening SqliteBackend::Open(const fs::path& file, Log& log, StoreFileLock lock,
                                           std::chrono::milliseconds durableWithin) {
    StoreSnapshot loaded;
    Connecting connecting = Connect(file, log, std::move(lock), durableWithin, loaded);
    if (!connecting.connection) return Opening{nullptr, connecting.fault, std::move(connecting.reason)};
    return Opening{std::unique_ptr<SqliteBackend>(new SqliteBackend(file, log, std::move(connecting.connection),
                                                                    std::move(loaded), durableWithin)),
                   SqliteFault::None, {}};
}

SqliteBackend::Connecting SqliteBackend::Connect(const fs::path& file, Log& log, StoreFileLock lock,
                                                 std::chrono::milliseconds durableWithin, StoreSnapshot& loaded) {
    auto failed = [](Problem problem) { return Connecting{nullptr, problem.fault, std::move(problem.reason)}; };
    if (auto problem = ReadProblem(file)) return failed(*problem);

    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int opened = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    Db db(raw);
    if (opened != SQLITE_OK) return failed(ProblemOf(db.get(), opened));
    if (sqlite3_db_readonly(db.get(), "main") == 1) return failed({SqliteFault::Unwritable, "the file is read-only"});
    sqlite3_busy_handler(db.get(), &WaitBriefly, nullptr);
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
    std::vector<std::string> odd;
    if (auto problem = LoadRows(db.get(), statements.select.get(), loaded, odd)) return failed(*problem);
    for (const std::string& line : odd) log.Write("store: in " + file.string() + ", " + line);
    // When the game quits, the log is copied back and removed: one file again.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    auto connection =
        std::make_unique<Connection>(Connection{std::move(lock), std::move(db), std::move(statements), nullptr});
    connection->keeper = std::make_unique<WalKeeper>(file, durableWithin);
    return {std::move(connection), SqliteFault::None, {}};
}

namespace {

// The path in an SQLite file address, where '?', '#' and '%' mean something.
std::string FileAddress(const fs::path& file, const char* parameters) {
    std::string address = "file:";
    for (const char c : file.string()) {
        if (c == '?' || c == '#' || c == '%') {
            constexpr char kHex[] = "0123456789abcdef";
            address += '%';
            address += kHex[static_cast<unsigned char>(c) >> 4];
            address += kHex[c & 0xf];
        } else {
            address += c;
        }
    }
    return address + parameters;
}

// A file whose log holds saves cannot be read in place without a writable
// folder (the log's index lives beside it), so the pair is read from a
// private copy, where SQLite folds the log in.
std::optional<fs::path> CopyWithLog(const fs::path& file, const fs::path& into) {
    std::error_code error;
    const fs::path log = file.string() + "-wal";
    if (fs::file_size(log, error) == 0 || error) return std::nullopt;
    fs::copy_file(file, into / "store.db", error);
    if (!error) fs::copy_file(log, into / "store.db-wal", error);
    if (error) return std::nullopt;
    return into / "store.db";
}

}  // namespace

std::optional<StoreSnapshot> SqliteBackend::ReadOnly(const fs::path& file, Log& log) {
    std::string folder = (fs::temp_directory_path() / "coinboard-read-XXXXXX").string();
    const bool haveFolder = mkdtemp(folder.data()) != nullptr;
    const std::optional<fs::path> copy = haveFolder ? CopyWithLog(file, folder) : std::nullopt;
    // Without a log, the file alone holds everything: read it as a file
    // that nothing changes, which needs nothing beside it.
    const std::string address = copy ? FileAddress(*copy, "") : FileAddress(file, "?immutable=1");
    std::optional<StoreSnapshot> values;
    {
        sqlite3* raw = nullptr;
        const int flags = (copy ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
        const int opened = sqlite3_open_v2(address.c_str(), &raw, flags, nullptr);
        Db db(raw);
        bool fresh = false;
        sqlite3_stmt* select = nullptr;
        if (opened == SQLITE_OK && !CheckLayout(db.get(), fresh)) {
            if (fresh) {
                values.emplace();
            } else if (sqlite3_prepare_v2(db.get(), "SELECT key, type, value FROM store", -1, &select, nullptr) ==
                       SQLITE_OK) {
                Statement owned(select);
                StoreSnapshot loaded;
                std::vector<std::string> odd;
                if (!LoadRows(db.get(), select, loaded, odd)) {
                    for (const std::string& line : odd) log.Write("store: in " + file.string() + ", " + line);
                    values = std::move(loaded);
                }
            }
        }
    }
    std::error_code ignored;
    if (haveFolder) fs::remove_all(folder, ignored);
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

SqliteBackend::SqliteBackend(fs::path file, Log& log, std::unique_ptr<Connection> connection, StoreSnapshot loaded,
                             std::chrono::milliseconds durableWithin)
    : _file(std::move(file)), _log(log), _durableWithin(durableWithin), _loaded(std::move(loaded)) {
    Attach(std::move(connection));
}

SqliteBackend::~SqliteBackend() {
    if (_connection) sqlite3_wal_hook(_connection->db.get(), nullptr, nullptr);
}

void SqliteBackend::Attach(std::unique_ptr<Connection> connection) {
    _connection = std::move(connection);
    // Our hook replaces SQLite's own checkpoint-on-commit, which would make
    // a save now and then wait for two disk flushes.
    sqlite3_wal_hook(_connection->db.get(), &SqliteBackend::OnWalCommit, this);
}

StoreSnapshot SqliteBackend::LoadAll() { return std::exchange(_loaded, {}); }

void SqliteBackend::MakeDurableSoon() {
    if (_connection) _connection->keeper->MakeDurableSoon();
}

bool SqliteBackend::Commit(const StoreBatch& batch, const StoreSnapshot& everything) {
    if (batch.IsEmpty()) return true;
    // Saving on into a file that nothing names any more would lose every
    // save at the next start. One stat a save tells.
    if (!_connection || !_connection->lock.StillNames(_file)) return WriteAgain(everything);
    ReportCheckpointFault();
    const Statements& statements = _connection->statements;
    if (Step(statements.begin.get()) != SQLITE_DONE) return Fail("starting");
    if (!Apply(batch)) {
        Fail("writing");
        Step(statements.rollback.get());
        return false;
    }
    if (Step(statements.commit.get()) != SQLITE_DONE) {
        Fail("committing");
        if (!sqlite3_get_autocommit(_connection->db.get())) Step(statements.rollback.get());
        return false;
    }
    if (_fault != SaveFault::None) _log.Write("store: saving to " + _file.string() + " works again");
    _fault = SaveFault::None;
    return true;
}

// The file went away under the game (or the path names another file now):
// a new store file at the path gets every value, as one commit.
bool SqliteBackend::WriteAgain(const StoreSnapshot& everything) {
    if (_connection) {
        _log.Write("store: " + _file.string() +
                   " was deleted or moved while the game ran; writing the whole store there again");
        sqlite3_wal_hook(_connection->db.get(), nullptr, nullptr);
        _connection.reset();
    }
    std::error_code folderError;
    if (!_file.parent_path().empty()) fs::create_directories(_file.parent_path(), folderError);
    if (folderError) {
        return Refused(SaveFaultOfErrno(folderError.value()),
                       "fails: its folder cannot be made (" + folderError.message() + ")");
    }
    StoreFileLock::Taking taking = StoreFileLock::Take(_file);
    if (!taking.lock) {
        const SaveFault fault =
            taking.refusal == StoreFileLock::Refusal::InUse ? SaveFault::Other : SaveFaultOfErrno(taking.error);
        return Refused(fault, "fails: " + taking.reason);
    }
    StoreSnapshot loaded;
    Connecting connecting = Connect(_file, _log, std::move(*taking.lock), _durableWithin, loaded);
    if (!connecting.connection) {
        const bool unwritable = connecting.fault == SqliteFault::Unwritable;
        return Refused(unwritable ? SaveFault::ReadOnly : SaveFault::Other, "fails: " + connecting.reason);
    }
    Attach(std::move(connecting.connection));
    StoreBatch whole;
    whole.deleteAllFirst = true;
    for (const auto& [key, value] : everything) whole.changes.emplace(key, value);
    return Commit(whole, everything);
}

bool SqliteBackend::Apply(const StoreBatch& batch) {
    const Statements& statements = _connection->statements;
    if (batch.deleteAllFirst && Step(statements.eraseAll.get()) != SQLITE_DONE) return false;
    sqlite3_stmt* erase = statements.erase.get();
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
    sqlite3_stmt* upsert = _connection->statements.upsert.get();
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

// One line when saving starts failing, or fails for another kind of
// reason; nothing while it keeps failing the same way.
bool SqliteBackend::Refused(SaveFault fault, const std::string& reason) {
    if (fault != _fault) {
        _log.Write("store: saving to " + _file.string() + " " + reason + "; progress is not saved until it works again");
    }
    _fault = fault;
    return false;
}

bool SqliteBackend::Fail(const char* step) {
    sqlite3* db = _connection->db.get();
    const int result = sqlite3_extended_errcode(db);
    return Refused(FaultOfSqlite(result, sqlite3_system_errno(db)), std::string("failed while ") + step + ": " +
                                                                         CauseOf(db, result));
}

void SqliteBackend::ReportCheckpointFault() {
    const int fault = _connection->keeper->TakeFault();
    if (fault != SQLITE_OK && fault != _reportedCheckpointFault) {
        _log.Write("store: copying the log of " + _file.string() + " into the file failed: " + sqlite3_errstr(fault));
    }
    if (fault != SQLITE_OK) _reportedCheckpointFault = fault;
}

int SqliteBackend::OnWalCommit(void* self, sqlite3*, const char*, int pages) {
    static_cast<SqliteBackend*>(self)->_connection->keeper->Committed(pages);
    return SQLITE_OK;
}
