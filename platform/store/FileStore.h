#pragma once
// Opening the store file of a desktop front end. A damaged store file is
// kept aside and replaced by an empty store; a file that cannot be written
// leaves the game with its values in memory for this run. Only what must
// not be touched is refused: a store another game has open, one written by
// a newer version of the game, a folder or another program's file at the
// path, a path that cannot be reached. Each is reported as one log line.
#include <chrono>
#include <filesystem>
#include <memory>

#include "platform/store/KeyValueStore.h"

class Log;

// The per-user store file: $XDG_DATA_HOME/coinboard/store.db, or
// ~/.local/share/coinboard/store.db when that is unset (or not absolute).
std::filesystem::path DefaultStorePath();

// What became of the file.
enum class StoreOpenOutcome {
    Opened,           // the file (new or existing) is in use
    ReplacedDamaged,  // the file was damaged, is kept aside, and an empty one is in use
    MemoryOnly,       // nothing can be written: values live for this run and Save() returns false
    Refused,          // the file must be left as it is: no backend, and the front end stops
};

struct StoreOpening {
    std::unique_ptr<StoreBackend> backend;  // empty when refused
    StoreOpenOutcome outcome = StoreOpenOutcome::Opened;
    std::filesystem::path keptAside;  // where the damaged file went, when it was moved
};

// Opens `file`, creating its folder when missing. `log` gets at most one
// line about the opening, and save failures later, so it must outlive the
// backend. Front ends call OpenFileStore; this is for callers that want the
// outcome.
// `durableWithin` bounds how long a save may stay short of the disk (what
// a power cut can take); tests shorten it.
StoreOpening OpenFileBackend(const std::filesystem::path& file, Log& log,
                             std::chrono::milliseconds durableWithin = std::chrono::seconds(1));

// The store a front end uses: OpenFileStore(DefaultStorePath(), log), or a
// path given on its command line. Empty when the file is refused: the log
// has the reason, and the front end stops with a failure status.
std::unique_ptr<KeyValueStore> OpenFileStore(const std::filesystem::path& file, Log& log);
