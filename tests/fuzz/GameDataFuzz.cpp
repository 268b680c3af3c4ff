// Fuzzes the loading of every kind of designer data the game reads. The
// first byte of an input picks a kind (the validator's list); the rest is
// written as that kind's file into a copy of the shipped data folder, and
// the kind's own check runs on it, as the validator would run it. When the
// file passes, the whole game data is loaded from the folder too, so a file
// that passes its check is also used as the game uses it. Each load ends in
// data or one fault naming a file; nothing may crash, hang, leak or throw.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "scenes/GameData.h"
#include "tests/platform/store/TempDir.h"
#include "tools/validate/AssetKinds.h"

namespace fs = std::filesystem;

namespace {

struct Folder {
    fs::path root;
    std::vector<std::string> originals;  // each kind's shipped text, by index
};

const Folder& Data() {
    static const Folder folder = [] {
        Folder made;
        made.root = fs::temp_directory_path() / ("game-data-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(made.root);
        fs::copy(COINBOARD_DATA_DIR, made.root, fs::copy_options::recursive);
        for (const AssetKind& kind : AssetKinds()) made.originals.push_back(ReadBytes(made.root / kind.fileName));
        return made;
    }();
    return folder;
}

void Expect(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) return 0;
    const Folder& folder = Data();
    const std::size_t index = bytes[0] % AssetKinds().size();
    const AssetKind& kind = AssetKinds()[index];
    WriteBytes(folder.root / kind.fileName, std::string_view(reinterpret_cast<const char*>(bytes + 1), size - 1));

    const DataFolder data(folder.root);
    const auto checked = kind.check(data, kind.fileName);
    if (const DataError* fault = std::get_if<DataError>(&checked)) {
        Expect(!fault->file.empty() && !fault->message.empty());
    } else {
        GameData game;
        if (auto fault = game.Load(data)) Expect(!fault->file.empty() && !fault->message.empty());
    }
    WriteBytes(folder.root / kind.fileName, folder.originals[index]);
    return 0;
}
