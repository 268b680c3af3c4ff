#include "platform/store/FileStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

#include "platform/services/Log.h"
#include "platform/store/LocalTimestamp.h"
#include "platform/store/MemoryBackend.h"
#include "platform/store/SqliteBackend.h"

namespace fs = std::filesystem;

namespace {

// SQLite keeps the log and its index next to the file under these suffixes;
// they belong to the file and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm"};

fs::path WithSuffix(const fs::path& file, const std::string& suffix) { return fs::path(file.string() + suffix); }

bool Exists(const fs::path& path) {
    std::error_code ignored;
    return fs::symlink_status(path, ignored).type() != fs::file_type::not_found;
}

// "<file>.damaged-<time>", with a counter when that name (or one of its
// companions) is taken, so an earlier damaged file is never overwritten.
fs::path FreeDamagedName(const fs::path& file) {
    const std::string base = file.string() + ".damaged-" + LocalTimestamp();
    for (int counter = 1;; ++counter) {
        fs::path candidate(counter == 1 ? base : base + "-" + std::to_string(counter));
        bool taken = Exists(candidate);
        for (const char* suffix : kCompanions) taken = taken || Exists(WithSuffix(candidate, suffix));
        if (!taken) return candidate;
    }
}

// Moves the file and its companions to `to`. A companion left behind would
// be read as the log of the fresh store, so any failure is a failure.
bool MoveAside(const fs::path& file, const fs::path& to, std::string& error) {
    std::error_code code;
    fs::rename(file, to, code);
    for (const char* suffix : kCompanions) {
        const fs::path companion = WithSuffix(file, suffix);
        if (!code && Exists(companion)) fs::rename(companion, WithSuffix(to, suffix), code);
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

StoreOpening MemoryOnly(StoreSnapshot values = {}) {
    return {MemoryBackend::RunOnly(std::move(values)), StoreOpenOutcome::MemoryOnly, {}};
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
    std::error_code folderError;
    if (!file.parent_path().empty()) fs::create_directories(file.parent_path(), folderError);
    if (folderError) {
        log.Write("store: cannot create the folder of " + name + " (" + folderError.message() + ")" + kMemoryOnly);
        return MemoryOnly();
    }

    SqliteBackend::Opening opening = SqliteBackend::Open(file, log, durableWithin);
    opening.reason = OneLine(std::move(opening.reason));
    switch (opening.fault) {
        case SqliteFault::None:
            return {std::move(opening.backend), StoreOpenOutcome::Opened, {}};
        case SqliteFault::Unwritable: {
            log.Write("store: cannot write " + name + " (" + opening.reason + ")" + kMemoryOnly);
            // A read-only file still holds the player's values: show them.
            std::optional<StoreSnapshot> values = SqliteBackend::ReadOnly(file);
            return MemoryOnly(values ? std::move(*values) : StoreSnapshot());
        }
        case SqliteFault::Damaged:
            break;
    }

    const std::string damage = "store: " + name + " is damaged (" + opening.reason + ")";
    const fs::path keptAside = FreeDamagedName(file);
    std::string error;
    if (!MoveAside(file, keptAside, error)) {
        log.Write(damage + " and cannot be moved aside (" + error + ")" + kMemoryOnly);
        return MemoryOnly();
    }
    SqliteBackend::Opening fresh = SqliteBackend::Open(file, log, durableWithin);
    if (fresh.fault != SqliteFault::None) {
        log.Write(damage + "; moved it to " + keptAside.string() + " but cannot start a new store there (" +
                  OneLine(fresh.reason) + ")" + kMemoryOnly);
        return {MemoryBackend::RunOnly(), StoreOpenOutcome::MemoryOnly, keptAside};
    }
    log.Write(damage + "; moved it to " + keptAside.string() + " and started an empty store");
    return {std::move(fresh.backend), StoreOpenOutcome::ReplacedDamaged, keptAside};
}

std::unique_ptr<KeyValueStore> OpenFileStore(const fs::path& file, Log& log) {
    return std::make_unique<KeyValueStore>(OpenFileBackend(file, log).backend);
}
