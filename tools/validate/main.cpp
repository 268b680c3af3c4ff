// validate [--data-dir DIR]: checks every designer data file under DIR
// (default: the repository's data/, or ./data when the repository is not
// there), then the tester's data set in DIR/tester when there is one, and
// prints one line per fault, with file and JSON path, and one per warning
// (something allowed that is likely a slip; it fails nothing). Exits 1 when there is
// a fault (a DIR that is no folder is one), 0 when there is none.
#include <filesystem>
#include <string>
#include <string_view>

#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include "scenes/GameData.h"
#include "tools/validate/AssetKinds.h"
#include "tools/validate/Validator.h"

namespace {

std::filesystem::path DefaultDataDir() {
    std::filesystem::path source(COINBOARD_SOURCE_DIR);
    std::error_code error;
    return std::filesystem::is_directory(source, error) ? source / "data" : std::filesystem::path("data");
}

// Checks one data set and prints its faults or that it has none; true when it has none.
bool CheckDataSet(const std::filesystem::path& dataDir, std::string_view separateSet) {
    const std::string shown = dataDir.string();
    ValidationReport report = Validator(AssetKinds(), &LoadLikeTheGame, separateSet).Check(DataFolder(dataDir));
    for (const DataError& warning : report.warnings) fmt::print("warning: {}\n", warning.Text());
    for (const DataError& fault : report.faults) fmt::print("{}\n", fault.Text());
    if (!report.faults.empty()) {
        fmt::print("validate: {} fault{} in {}\n", report.faults.size(), report.faults.size() == 1 ? "" : "s", shown);
        if (!report.namesChecked) fmt::print("validate: names are checked once there is no other fault\n");
        return false;
    }
    fmt::print("validate: {} file{} in {}, no faults\n", report.filesChecked, report.filesChecked == 1 ? "" : "s",
               shown);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Checks the designer data files: each fault is printed with its file and JSON path.", "validate");
    std::string dataDir = DefaultDataDir().string();
    app.add_option("--data-dir", dataDir, "folder of the data files")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    bool clean = CheckDataSet(dataDir, kTesterDataFolder);
    const std::filesystem::path testerDir = std::filesystem::path(dataDir) / kTesterDataFolder;
    std::error_code error;
    if (std::filesystem::is_directory(testerDir, error)) clean = CheckDataSet(testerDir, {}) && clean;
    return clean ? 0 : 1;
}
