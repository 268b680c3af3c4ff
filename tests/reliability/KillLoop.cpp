// The kill loop: runs the real game headless with its autoplayer on one
// store, kills it with SIGKILL at random moments (while the store opens,
// while the scene loads, between saves and inside them), starts it again,
// and checks every start: the store opens with no complaint, it holds the
// state of the last acknowledged save or of the save announced after it,
// the game reaches its game scene, and no value of the game is out of range.
// Every save that charges money must carry what the money bought, so that no
// kill can keep the charge without the goods.
// Prints figure lines; exits 1 when any check failed.
//
//     kill_loop --game build/.../coinboard --kills 300 --dir /tmp/kill-loop
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "tests/reliability/GameProcess.h"
#include "tests/reliability/ReportRanges.h"

namespace fs = std::filesystem;
using Clock = GameProcess::Clock;

namespace {

struct Figures {
    int kills = 0;
    int lostAckedWrites = 0;
    int failedStarts = 0;
    int valuesOutOfRange = 0;
    int chargesWithoutGoods = 0;
    long long ackedSaves = 0;
    int killsBeforeGameScene = 0;
};

// What the store must hold at the next start.
struct Expected {
    nlohmann::json acked = nlohmann::json::object();  // the opened state with every acknowledged save
    std::optional<nlohmann::json> announced;          // with the save announced after those, whose commit may have landed
};

// The state after one save's changes ({"deleteAll": b, "changes": {key: value or null}}).
nlohmann::json Applied(nlohmann::json state, const nlohmann::json& save) {
    if (save.at("deleteAll").get<bool>()) state = nlohmann::json::object();
    for (const auto& [key, value] : save.at("changes").items()) {
        if (value.is_null()) {
            state.erase(key);
        } else {
            state[key] = value;
        }
    }
    return state;
}

std::int32_t IntOf(const nlohmann::json& state, const char* key) {
    const auto found = state.find(key);
    return found != state.end() && found->is_number_integer() ? found->get<std::int32_t>() : 0;
}

// Whether a save that lowers the money also raises what a purchase buys: the
// paid coins on their way, or an upgrade's level.
bool ChargesWithoutGoods(const nlohmann::json& before, const nlohmann::json& after) {
    if (IntOf(after, "KEY_INT_CoinCount") >= IntOf(before, "KEY_INT_CoinCount")) return false;
    const char* goods[] = {"KEY_INT_PendingPaidCoins", "KEY_INT_SpeedUpgrade",    "KEY_INT_IncomeUpgrade",
                           "KEY_INT_ShieldUpgrade",    "KEY_INT_MergeCoinsLevel", "KEY_INT_AddCoinLevel"};
    return std::none_of(std::begin(goods), std::end(goods),
                        [&](const char* key) { return IntOf(after, key) > IntOf(before, key); });
}

// Reads one run's lines, checking its start against what the store must hold.
class RunWatcher {
public:
    RunWatcher(Expected& expected, Figures& figures, int run) : _expected(expected), _figures(figures), _run(run) {}

    bool OnLine(const std::string& line) {
        const std::size_t space = line.find(' ');
        const std::string word = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        if (word == "opened") {
            _opened = true;
            const nlohmann::json state = nlohmann::json::parse(rest, nullptr, false);
            const bool known = state == _expected.acked || (_expected.announced && state == *_expected.announced);
            if (!known) {
                ++_figures.lostAckedWrites;
                std::fprintf(stderr, "run %d: the store holds %s\n  last acknowledged: %s\n", _run, rest.c_str(),
                             _expected.acked.dump().c_str());
            }
            _expected.acked = state;
            _expected.announced.reset();
        } else if (word == "saving") {
            const nlohmann::json save = nlohmann::json::parse(rest.substr(rest.find(' ') + 1), nullptr, false);
            _expected.announced = Applied(_expected.acked, save);
            if (ChargesWithoutGoods(_expected.acked, *_expected.announced)) {
                ++_figures.chargesWithoutGoods;
                std::fprintf(stderr, "run %d: a save charges money and keeps nothing it bought: %s\n", _run,
                             rest.c_str());
            }
        } else if (word == "saved") {
            if (_expected.announced) _expected.acked = std::move(*_expected.announced);
            _expected.announced.reset();
            ++_figures.ackedSaves;
        } else if (word == "game") {
            if (!_reachedGame) CheckReport(rest);
            _reachedGame = true;
            return false;  // the caller may now pick its moment
        }
        return true;
    }

    bool opened() const { return _opened; }
    bool reachedGame() const { return _reachedGame; }

private:
    void CheckReport(const std::string& text) {
        const nlohmann::json report = nlohmann::json::parse(text, nullptr, false);
        if (report.is_discarded()) {
            ++_figures.valuesOutOfRange;
            std::fprintf(stderr, "run %d: unreadable report %s\n", _run, text.c_str());
            return;
        }
        for (const std::string& fault : ValuesOutOfRange(report)) {
            ++_figures.valuesOutOfRange;
            std::fprintf(stderr, "run %d: out of range: %s\n", _run, fault.c_str());
        }
    }

    Expected& _expected;
    Figures& _figures;
    int _run;
    bool _opened = false;
    bool _reachedGame = false;
};

std::string Text(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A start fails when the game ends by itself, or says anything on stderr
// (a store complaint, a sanitizer report).
bool StartFailed(int run, int status, bool killedByUs, const fs::path& errors) {
    const std::string said = Text(errors);
    const bool endedByItself = !(killedByUs && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) &&
                               !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    if (!endedByItself && said.empty()) return false;
    std::fprintf(stderr, "run %d: wait status %d; stderr:\n%s\n", run, status, said.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Kills the headless game at random moments and checks every restart.", "kill_loop"};
    std::string game;
    int kills = 300;
    std::string dir = (fs::temp_directory_path() / "coinboard-kill-loop").string();
    unsigned seed = std::random_device{}();
    std::string dataDir;
    app.add_option("--game", game, "the coinboard program")->required()->check(CLI::ExistingFile);
    app.add_option("--kills", kills, "how many times to kill it")->check(CLI::Range(1, 100000))->capture_default_str();
    app.add_option("--dir", dir, "a folder for the store and the logs (emptied first)")->capture_default_str();
    app.add_option("--seed", seed, "seed of the kill moments (default: random, printed)");
    app.add_option("--data-dir", dataDir, "the game's designer data folder (default: the game's own)");
    CLI11_PARSE(app, argc, argv);

    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path store = fs::path(dir) / "store.db";
    std::vector<std::string> arguments{"--headless", "--autoplay", "--seconds", "3600", "--store", store.string()};
    if (!dataDir.empty()) arguments.insert(arguments.end(), {"--data-dir", dataDir});
    std::printf("# kill_loop seed %u\n", seed);
    std::mt19937 random(seed);

    Figures figures;
    Expected expected;
    double startSeconds = 0.0;  // how long a start takes, from the first run
    for (int run = 1; run <= kills + 1; ++run) {
        const bool last = run == kills + 1;
        const fs::path errors = fs::path(dir) / "stderr.txt";
        std::vector<std::string> runArguments = arguments;
        if (last) runArguments[3] = "5";  // the last run plays a little and quits
        GameProcess process(game, runArguments, errors);
        RunWatcher watcher(expected, figures, run);
        auto onLine = [&watcher](const std::string& line) { return watcher.OnLine(line); };
        const auto started = Clock::now();
        if (run == 1 || last) {
            process.ReadUntil(started + std::chrono::seconds(120), onLine);
            if (run == 1) startSeconds = std::chrono::duration<double>(Clock::now() - started).count();
        }
        int status = 0;
        if (last) {
            status = process.Wait(onLine);
        } else {
            // From a quarter of a start to two starts after the launch.
            const double after = std::uniform_real_distribution<double>(0.25, 2.0)(random) * startSeconds;
            const auto moment = started + std::chrono::microseconds(static_cast<long long>(after * 1e6));
            process.ReadUntil(moment, [&](const std::string& line) {
                watcher.OnLine(line);
                return true;
            });
            status = process.Kill(onLine);
            ++figures.kills;
            if (!watcher.reachedGame()) ++figures.killsBeforeGameScene;
        }
        const bool failed = StartFailed(run, status, !last, errors) || (last && !watcher.reachedGame()) ||
                            (!watcher.opened() && watcher.reachedGame());
        if (failed) ++figures.failedStarts;
    }

    std::printf("figure kill_loop_kills %d count\n", figures.kills);
    std::printf("figure kill_loop_lost_acked_writes %d count\n", figures.lostAckedWrites);
    std::printf("figure kill_loop_failed_starts %d count\n", figures.failedStarts);
    std::printf("figure kill_loop_values_out_of_range %d count\n", figures.valuesOutOfRange);
    std::printf("figure kill_loop_charges_without_goods %d count\n", figures.chargesWithoutGoods);
    std::printf("figure kill_loop_acked_saves %lld count\n", figures.ackedSaves);
    std::printf("figure kill_loop_kills_before_game_scene %d count\n", figures.killsBeforeGameScene);
    const bool sound = figures.lostAckedWrites == 0 && figures.failedStarts == 0 && figures.valuesOutOfRange == 0 &&
                       figures.chargesWithoutGoods == 0;
    return sound ? 0 : 1;
}
