// Fuzzes the opening of a store file. An input is the bytes of the file,
// optionally followed by the marker below and the bytes of its write-ahead
// log. Whatever the bytes, the opening must give a working store and say at
// most one line about it: a sound file is used, a damaged one is kept aside
// as it was found and replaced by an empty store. The store must then take
// a value, save it and read it back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/services/Log.h"
#include "platform/store/FileStore.h"
#include "tests/platform/store/TempDir.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLogMarker = "\n--wal--\n";

void Expect(bool holds) {
    if (!holds) __builtin_trap();
}

const fs::path& Folder() {
    static const fs::path folder = fs::temp_directory_path() / ("store-fuzz-" + std::to_string(::getpid()));
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(bytes), size);
    const std::size_t marker = input.find(kLogMarker);
    const std::string_view file = input.substr(0, marker);

    fs::remove_all(Folder());
    fs::create_directories(Folder());
    const fs::path path = Folder() / "store.db";
    WriteBytes(path, file);
    if (marker != std::string_view::npos) WriteBytes(fs::path(path.string() + "-wal"), input.substr(marker + kLogMarker.size()));

    Log log(false);
    {
        StoreOpening opening = OpenFileBackend(path, log);
        if (opening.outcome == StoreOpenOutcome::Refused) {
            // Another program's database, or a store of a newer game: left as it is.
            Expect(log.lines().size() == 1);
            Expect(ReadBytes(path) == file);
            return 0;
        }
        Expect(opening.backend != nullptr);
        if (opening.outcome == StoreOpenOutcome::ReplacedDamaged) {
            Expect(log.lines().size() == 1);
            Expect(ReadBytes(opening.keptAside) == file);
        }
        // Otherwise only odd rows are told, one line each.
        for (const std::string& line : log.lines()) {
            Expect(opening.outcome == StoreOpenOutcome::ReplacedDamaged || line.starts_with("store: in "));
        }
        Expect(opening.outcome != StoreOpenOutcome::MemoryOnly);
        KeyValueStore store(std::move(opening.backend));
        for (const std::string_view key : {"KEY_INT_CoinCount", "Slot 1CoinCount"}) (void)store.GetInt(key);
        store.SetInt("fuzz", 7);
        Expect(store.Save());
        Expect(store.GetInt("fuzz") == 7);
    }
    // What was saved is there at the next opening.
    StoreOpening again = OpenFileBackend(path, log);
    Expect(again.backend != nullptr);
    Expect(again.outcome == StoreOpenOutcome::Opened);
    KeyValueStore reopened(std::move(again.backend));
    Expect(reopened.GetInt("fuzz") == 7);
    return 0;
}
