#include "platform/store/FileStore.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/services/Log.h"
#include "platform/store/LocalTimestamp.h"
#include "platform/store/MemoryBackend.h"
#include "platform/store/SqliteBackend.h"
#include "platform/store/StoreFileLock.h"

namespace fs = std::filesystem;

namespace {

// SQLite keeps the log and its index next to the file under these suffixes;
// they belong to the file and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm"};

fs::path WithSuffix(const fs::path& file, const std::string& suffix) { return fs::path(file.string() + suffix); }

// Whether something is at `path`; nullopt when that cannot be told (a
// name too long, a folder that cannot be searched).
std::optional<bool> Exists(const fs::path& path, std::error_code& error) {
    const fs::file_status status = fs::symlink_status(path, error);
    if (status.type() == fs::file_type::not_found) {
        error.clear();
        return false;
    }
    if (error) return std::nullopt;
    return true;
}

// "<file>.damaged-<time>", with a counter when that name (or one of its
// companions) is taken, so an earlier damaged file is never overwritten;
// nullopt, with the error, when no free name can be found.
std::optional<fs::path> FreeDamagedName(const fs::path& file, std::error_code& error) {
    constexpr int kTries = 1000;
    const std::string base = file.string() + ".damaged-" + LocalTimestamp();
    for (int counter = 1; counter <= kTries; ++counter) {
        fs::path candidate(counter == 1 ? base : base + "-" + std::to_string(counter));
        bool taken = false;
        for (const char* suffix : {"", kCompanions[0], kCompanions[1]}) {
            const std::optional<bool> exists = Exists(WithSuffix(candidate, suffix), error);
            if (!exists) return std::nullopt;
            taken = taken || *exists;
        }
        if (!taken) return candidate;
    }
    error = std::make_error_code(std::errc::file_exists);
    return std::nullopt;
}

// Moves the file and its companions to `to`. A companion left behind would
// be read as the log of the fresh store, so any failure is a failure.
bool MoveAside(const fs::path& file, const fs::path& to, std::string& error) {
    std::error_code code;
    fs::rename(file, to, code);
    for (const char* suffix : kCompanions) {
        const fs::path companion = WithSuffix(file, suffix);
        std::error_code unknown;
        if (!code && Exists(companion, unknown).value_or(true)) fs::rename(companion, WithSuffix(to, suffix), code);
    }
    if (code) error = code.message();
    return !code;
}

// Reasons come from SQLite and from the file itself; the log gets one line.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    return text;
}

StoreOpening MemoryOnly(SaveFault why, StoreSnapshot values = {}) {
    return {MemoryBackend::RunOnly(std::move(values), why), StoreOpenOutcome::MemoryOnly, {}};
}

StoreOpening Refuse(Log& log, const std::string& line) {
    log.Write(line);
    return {nullptr, StoreOpenOutcome::Refused, {}};
}

// What stands at the path before anything is opened: only a regular file,
// or nothing yet, can be a store. The reason for the log otherwise.
std::optional<std::string> PlaceProblem(const fs::path& file) {
    struct stat info;
    if (::stat(file.c_str(), &info) != 0) {
        // A file on the way where a folder belongs is the making of the
        // folder's to report.
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        return "cannot reach " + file.string() + " (" + std::strerror(errno) + ")";
    }
    if (S_ISDIR(info.st_mode)) return file.string() + " is a folder, not a store file";
    if (!S_ISREG(info.st_mode)) return file.string() + " is not a regular file, so not a store file";
    return std::nullopt;
}

// The fresh store made where a damaged one was kept aside.
SqliteBackend::Opening OpenFresh(const fs::path& file, Log& log, std::chrono::milliseconds durableWithin) {
    StoreFileLock::Taking taking = StoreFileLock::Take(file);
    if (!taking.lock) return {nullptr, SqliteFault::Unwritable, taking.reason};
    return SqliteBackend::Open(file, log, std::move(*taking.lock), durableWithin);
}

constexpr const char* kMemoryOnly = "; values live in memory for this run and will not be saved";

}  // namespace

fs::path DefaultStorePath() {
    fs::path base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && fs::path(dataHome).is_absolute()) {
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* user = getpwuid(getuid());
            home = user ? user->pw_dir : nullptr;
        }
        if (home && *home) base = fs::path(home) / ".local" / "share";
    }
    return base / "coinboard" / "store.db";
}

StoreOpening OpenFileBackend(const fs::path& file, Log& log, std::chrono::milliseconds durableWithin) {
    const std::string name = file.string();
    if (std::optional<std::string> problem = PlaceProblem(file)) {
        return Refuse(log, "store: " + *problem + "; it is left as it is");
    }
    std::error_code folderError;
    if (!file.parent_path().empty()) fs::create_directories(file.parent_path(), folderError);
    if (folderError) {
        log.Write("store: cannot create the folder of " + name + " (" + folderError.message() + ")" + kMemoryOnly);
        return MemoryOnly(SaveFaultOfErrno(folderError.value()));
    }
    StoreFileLock::Taking taking = StoreFileLock::Take(file);
    if (taking.refusal == StoreFileLock::Refusal::InUse) {
        return Refuse(log, "store: " + name + " is in use by another game; close that one first");
    }
    if (!taking.lock) return Refuse(log, "store: cannot reach " + name + " (" + taking.reason + ")");

    SqliteBackend::Opening opening = SqliteBackend::Open(file, log, std::move(*taking.lock), durableWithin);
    opening.reason = OneLine(std::move(opening.reason));
    switch (opening.fault) {
        case SqliteFault::None:
            return {std::move(opening.backend), StoreOpenOutcome::Opened, {}};
        case SqliteFault::Foreign:
            return Refuse(log, "store: " + name + ": " + opening.reason + "; it is left as it is");
        case SqliteFault::Unwritable: {
            log.Write("store: cannot write " + name + " (" + opening.reason + ")" + kMemoryOnly);
            // A read-only file still holds the player's values: show them.
            std::optional<StoreSnapshot> values = SqliteBackend::ReadOnly(file, log);
            return MemoryOnly(SaveFault::ReadOnly, values ? std::move(*values) : StoreSnapshot());
        }
        case SqliteFault::Damaged:
            break;
    }

    const std::string damage = "store: " + name + " is damaged (" + opening.reason + ")";
    std::error_code nameError;
    const std::optional<fs::path> keptAside = FreeDamagedName(file, nameError);
    std::string error = nameError.message();
    if (!keptAside || !MoveAside(file, *keptAside, error)) {
        log.Write(damage + " and cannot be moved aside (" + error + ")" + kMemoryOnly);
        return MemoryOnly(SaveFault::ReadOnly);
    }
    SqliteBackend::Opening fresh = OpenFresh(file, log, durableWithin);
    if (fresh.fault != SqliteFault::None) {
        log.Write(damage + "; moved it to " + keptAside->string() + " but cannot start a new store there (" +
                  OneLine(fresh.reason) + ")" + kMemoryOnly);
        return {MemoryBackend::RunOnly({}, SaveFault::ReadOnly), StoreOpenOutcome::MemoryOnly, *keptAside};
    }
    log.Write(damage + "; moved it to " + keptAside->string() + " and started an empty store");
    return {std::move(fresh.backend), StoreOpenOutcome::ReplacedDamaged, *keptAside};
}

std::unique_ptr<KeyValueStore> OpenFileStore(const fs::path& file, Log& log) {
    StoreOpening opening = OpenFileBackend(file, log);
    if (!opening.backend) return nullptr;
    return std::make_unique<KeyValueStore>(std::move(opening.backend));
}
