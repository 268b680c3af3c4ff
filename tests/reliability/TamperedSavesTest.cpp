// The real game on stores a player or a broken device could leave: values
// out of every range, values of the wrong type, huge strings, unknown keys,
// and files that are cut short, random, empty, another program's database,
// read-only or in a folder that is missing or cannot be made. In every case
// the game starts, plays a minute of autoplay and quits cleanly (no crash,
// no sanitizer report), every value it shows is in range, stored values are
// clamped as the game's rules say, and a damaged file is kept aside and
// reported in one line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/Log.h"
#include "platform/store/FileStore.h"
#include "platform/store/KeyValueStore.h"
#include "tests/platform/store/StoreSql.h"
#include "tests/platform/store/TempDir.h"
#include "tests/reliability/GameProcess.h"
#include "tests/reliability/ReportRanges.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kMoney = "KEY_INT_CoinCount";
constexpr const char* kFirstTime = "FirstTime";  // the new player's grant is paid
constexpr const char* kUpgrades[] = {"KEY_INT_SpeedUpgrade", "KEY_INT_IncomeUpgrade", "KEY_INT_ShieldUpgrade",
                                     "KEY_INT_AddCoinLevel", "KEY_INT_MergeCoinsLevel"};
constexpr std::int32_t kNewPlayerMoney = 100;

// What one run of the game showed.
struct GameRun {
    int status = 0;
    std::vector<std::string> errors;  // its stderr, by line
    std::vector<nlohmann::json> reports;  // after the first frame and at the end
    std::vector<fs::path> keptAside;  // damaged files beside the store
};

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes values into the store file through the store itself.
void Store(const fs::path& file, const std::function<void(KeyValueStore&)>& write) {
    Log log(false);
    std::unique_ptr<KeyValueStore> store = OpenFileStore(file, log);
    write(*store);
    ASSERT_TRUE(store->Save());
}

// A store of several pages, as a player's would be after a while.
void FullStore(const fs::path& file) {
    Store(file, [](KeyValueStore& store) {
        store.SetInt(kFirstTime, 1);
        store.SetInt(kMoney, 5000);
        for (int i = 0; i < 300; ++i) store.SetString("Note" + std::to_string(i), std::string(40, 'x'));
    });
}

struct Case {
    const char* name;
    std::function<fs::path(const fs::path& dir)> make;  // makes the store; gives its path
    std::function<void(const GameRun& run)> check;          // beyond the checks of every case
};

fs::path InDir(const fs::path& dir) { return dir / "store.db"; }

// A full store cut to the size `cut` gives for its whole size.
std::function<fs::path(const fs::path&)> TruncatedTo(std::uintmax_t (*cut)(std::uintmax_t size)) {
    return [cut](const fs::path& dir) {
        FullStore(InDir(dir));
        fs::resize_file(InDir(dir), cut(fs::file_size(InDir(dir))));
        return InDir(dir);
    };
}

std::function<fs::path(const fs::path&)> Values(std::function<void(KeyValueStore&)> write) {
    return [write](const fs::path& dir) {
        Store(InDir(dir), write);
        return InDir(dir);
    };
}

// A sound store whose rows are then changed by hand, as a player with a
// database tool would.
std::function<fs::path(const fs::path&)> EditedRows(std::function<void(KeyValueStore&)> write, std::string sql) {
    return [write, sql](const fs::path& dir) {
        Store(InDir(dir), write);
        Sql(InDir(dir), sql);
        return InDir(dir);
    };
}

const nlohmann::json& Slot(const GameRun& run, const std::string& name) {
    for (const nlohmann::json& slot : run.reports.front().at("slots"))
        if (slot.at("name") == name) return slot;
    static const nlohmann::json none;
    ADD_FAILURE() << "no slot " << name;
    return none;
}

std::int64_t StartMoney(const GameRun& run) { return run.reports.front().at("money").get<std::int64_t>(); }

void ExpectSetAsideOnce(const GameRun& run) {
    ASSERT_EQ(run.errors.size(), 1u);
    EXPECT_NE(run.errors[0].find("is damaged"), std::string::npos) << run.errors[0];
    EXPECT_EQ(run.keptAside.size(), 1u);
    EXPECT_EQ(StartMoney(run), kNewPlayerMoney);
}

void ExpectQuiet(const GameRun& run) { EXPECT_TRUE(run.errors.empty()) << run.errors.front(); }

// One odd row costs its own key only: said once, nothing set aside.
void ExpectOneOddKey(const GameRun& run, const std::string& key) {
    ASSERT_EQ(run.errors.size(), 1u);
    EXPECT_NE(run.errors[0].find("'" + key + "'"), std::string::npos) << run.errors[0];
    EXPECT_TRUE(run.keptAside.empty());
}

void RichPlayer(KeyValueStore& s) {
    s.SetInt(kFirstTime, 1);
    s.SetInt(kMoney, 5000);
    s.SetInt("HapticOff", 1);
    s.SetInt("KEY_INT_IncomeUpgrade", 1);
}

const Case kCases[] = {
    {"NegativeMoney", Values([](KeyValueStore& s) { s.SetInt(kFirstTime, 1), s.SetInt(kMoney, -500); }),
     [](const GameRun& run) { EXPECT_EQ(StartMoney(run), 0); }},
    {"MoneyAtTheLargestInt", Values([](KeyValueStore& s) { s.SetInt(kFirstTime, 1), s.SetInt(kMoney, INT_MAX); }),
     [](const GameRun& run) { EXPECT_EQ(StartMoney(run), INT_MAX); }},
    {"SlotCountBelowZero", Values([](KeyValueStore& s) { s.SetInt("SlotRubyCoinCount", -1); }),
     [](const GameRun& run) { EXPECT_TRUE(Slot(run, "SlotRuby").at("levels").empty()); }},
    {"SlotCountOfAThousand",
     Values([](KeyValueStore& s) {
         s.SetInt("SlotRubyCoinCount", 1000);
         for (int i = 0; i < 3; ++i) s.SetInt("SlotRubycoinLevel" + std::to_string(i), 2);
     }),
     [](const GameRun& run) {
         const nlohmann::json& slot = Slot(run, "SlotRuby");
         ASSERT_EQ(slot.at("levels").size(), slot.at("capacity").get<std::size_t>());
         EXPECT_EQ(slot.at("levels")[0], 2);
         EXPECT_EQ(slot.at("levels").back(), 1);  // no stored level: the lowest
     }},
    {"CoinLevelsOf0And17AndAMillion",
     Values([](KeyValueStore& s) {
         s.SetInt("SlotRubyCoinCount", 3);
         s.SetInt("SlotRubycoinLevel0", 0);
         s.SetInt("SlotRubycoinLevel1", 17);
         s.SetInt("SlotRubycoinLevel2", 1000000);
     }),
     [](const GameRun& run) { EXPECT_EQ(Slot(run, "SlotRuby").at("levels"), nlohmann::json({1, 16, 16})); }},
    {"UpgradeLevelsOfMinusFive", Values([](KeyValueStore& s) { for (const char* key : kUpgrades) s.SetInt(key, -5); }),
     [](const GameRun& run) {
         for (const auto& [name, upgrade] : run.reports.front().at("upgrades").items()) {
             EXPECT_EQ(upgrade.at("level"), 0) << name;
         }
     }},
    {"UpgradeLevelsOfTenThousand",
     Values([](KeyValueStore& s) { for (const char* key : kUpgrades) s.SetInt(key, 10000); }),
     [](const GameRun& run) {
         for (const auto& [name, upgrade] : run.reports.front().at("upgrades").items()) {
             EXPECT_EQ(upgrade.at("level"), 10000) << name;
         }
     }},
    {"FloatsWhereIntsBelong",
     Values([](KeyValueStore& s) {
         s.SetFloat(kMoney, 12.5f);
         s.SetFloat("SlotRubyCoinCount", 3.0f);
         s.SetFloat(kUpgrades[1], 2.0f);
     }),
     [](const GameRun& run) {
         EXPECT_EQ(StartMoney(run), kNewPlayerMoney);  // no money stored: the new player's grant
         EXPECT_TRUE(Slot(run, "SlotRuby").at("levels").empty());
     }},
    {"VeryLongStrings",
     Values([](KeyValueStore& s) {
         s.SetString("KEY_STRING_SkinID", std::string(1 << 20, 's'));
         s.SetString("SlotRubyCoinCount", std::string(100000, '9'));
         s.SetInt(std::string(10000, 'k'), 1);
     }),
     nullptr},
    {"UnknownKeys",
     Values([](KeyValueStore& s) {
         for (int i = 0; i < 1000; ++i) s.SetInt("Unknown" + std::to_string(i), i);
         s.SetString("KEY_INT_NoSuchUpgrade", "x");
     }),
     nullptr},
    {"TruncatedToOneHundredBytes", TruncatedTo([](std::uintmax_t) -> std::uintmax_t { return 100; }),
     ExpectSetAsideOnce},
    {"TruncatedAfterTheFirstPage", TruncatedTo([](std::uintmax_t) -> std::uintmax_t { return 1024; }),
     ExpectSetAsideOnce},
    {"TruncatedToHalf", TruncatedTo([](std::uintmax_t size) { return size / 2; }), ExpectSetAsideOnce},
    {"TruncatedByOneByte", TruncatedTo([](std::uintmax_t size) { return size - 1; }),
     [](const GameRun& run) {
         // The byte lost lies in unused space of the last page: the values are all there.
         ExpectQuiet(run);
         EXPECT_EQ(StartMoney(run), 5000);
     }},
    {"RandomBytes",
     [](const fs::path& dir) {
         std::mt19937 random(7);
         std::string bytes(8192, '\0');
         for (char& byte : bytes) byte = static_cast<char>(random());
         WriteBytes(InDir(dir), bytes);
         return InDir(dir);
     },
     [](const GameRun& run) {
         ExpectSetAsideOnce(run);
         if (run.keptAside.size() == 1) {
             EXPECT_EQ(fs::file_size(run.keptAside[0]), 8192u);
         }
     }},
    {"ZeroLengthFile",
     [](const fs::path& dir) {
         WriteBytes(InDir(dir), "");
         return InDir(dir);
     },
     [](const GameRun& run) {
         ExpectQuiet(run);  // an empty file is a new store
         EXPECT_EQ(StartMoney(run), kNewPlayerMoney);
     }},
    // Each once made the whole file damaged: set aside, and a new player.
    {"TextWhereAnIntBelongs", EditedRows(RichPlayer, "UPDATE store SET value = 'on' WHERE key = 'HapticOff'"),
     [](const GameRun& run) {
         ExpectOneOddKey(run, "HapticOff");
         EXPECT_EQ(StartMoney(run), 5000);
     }},
    {"MoneyBeyondTheIntRange", EditedRows(RichPlayer, "UPDATE store SET value = 4294967296 WHERE key = 'KEY_INT_CoinCount'"),
     [](const GameRun& run) {
         ExpectOneOddKey(run, kMoney);
         EXPECT_EQ(StartMoney(run), INT_MAX);
     }},
    {"RealWhereAnIntBelongs", EditedRows(RichPlayer, "UPDATE store SET value = 2.9 WHERE key = 'KEY_INT_IncomeUpgrade'"),
     [](const GameRun& run) {
         ExpectOneOddKey(run, "KEY_INT_IncomeUpgrade");
         EXPECT_EQ(StartMoney(run), 5000);
         EXPECT_EQ(run.reports.front().at("upgrades").at("IncomeUpgrade").at("level"), 2);
     }},
    {"ReadOnlyFile",
     [](const fs::path& dir) {
         Store(InDir(dir), [](KeyValueStore& s) { s.SetInt(kFirstTime, 1), s.SetInt(kMoney, 777); });
         fs::permissions(InDir(dir), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         return InDir(dir);
     },
     [](const GameRun& run) {
         // The player's values are shown; only a process that may not write says so.
         EXPECT_EQ(StartMoney(run), 777);
         if (geteuid() == 0) {
             ExpectQuiet(run);
         } else {
             ASSERT_EQ(run.errors.size(), 1u);
             EXPECT_NE(run.errors[0].find("cannot write"), std::string::npos) << run.errors[0];
         }
     }},
    {"MissingFolder", [](const fs::path& dir) { return dir / "not" / "yet" / "store.db"; },
     [](const GameRun& run) {
         ExpectQuiet(run);
         EXPECT_EQ(StartMoney(run), kNewPlayerMoney);
     }},
    {"FolderThatCannotBeMade",
     [](const fs::path& dir) {
         WriteBytes(dir / "a-file", "not a folder");
         return dir / "a-file" / "store.db";
     },
     [](const GameRun& run) {
         // The level notifications, kept beside the store, cannot be kept either.
         ASSERT_EQ(run.errors.size(), 2u);
         EXPECT_NE(run.errors[0].find("cannot create the folder"), std::string::npos) << run.errors[0];
         EXPECT_NE(run.errors[1].find("publisher: cannot append"), std::string::npos) << run.errors[1];
         EXPECT_EQ(StartMoney(run), kNewPlayerMoney);
     }},
};

GameRun PlayAMinute(const fs::path& store, const fs::path& dir) {
    GameRun run;
    const fs::path errors = dir / "stderr.txt";
    {
        GameProcess game(COINBOARD_PATH, {"--headless", "--autoplay", "--seconds", "60", "--store", store.string()},
                         errors);
        run.status = game.Wait([&run](const std::string& line) {
            if (line.rfind("game ", 0) == 0) run.reports.push_back(nlohmann::json::parse(line.substr(5), nullptr, false));
            return true;
        });
    }
    run.errors = Lines(errors);
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(store.parent_path(), ignored)) {
        const std::string name = entry.path().filename().string();
        const bool companion = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.find(".damaged-") != std::string::npos && !companion) run.keptAside.push_back(entry.path());
    }
    return run;
}

class TamperedStore : public testing::TestWithParam<Case> {};

TEST_P(TamperedStore, GameStartsPlaysAMinuteAndQuitsWithValuesInRange) {
    const Case& tampered = GetParam();
    TempDir dir;
    const fs::path store = tampered.make(dir.path());
    const GameRun run = PlayAMinute(store, dir.path());

    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0)
        << "wait status " << run.status << "\n" << ReadAll(dir.path() / "stderr.txt");
    ASSERT_EQ(run.reports.size(), 2u) << "the game scene did not start and finish";
    for (const nlohmann::json& report : run.reports) {
        ASSERT_FALSE(report.is_discarded());
        for (const std::string& fault : ValuesOutOfRange(report)) ADD_FAILURE() << fault;
    }
    const auto storeLines = std::count_if(run.errors.begin(), run.errors.end(),
                                          [](const std::string& line) { return !line.starts_with("publisher: "); });
    EXPECT_LE(storeLines, 1) << "the store is reported once at most";
    if (tampered.check) tampered.check(run);
}

INSTANTIATE_TEST_SUITE_P(Cases, TamperedStore, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    std::function<fs::path(const fs::path& dir)> make;  // gives the store's path
    const char* says;                                    // the cause, in the one line
};

const RefusedCase kRefusedCases[] = {
    {"AFolder",  // once renamed to <folder>.damaged-<time>, files and all
     [](const fs::path& dir) {
         fs::create_directory(InDir(dir));
         WriteBytes(InDir(dir) / "photo.jpg", "mine");
         return InDir(dir);
     },
     "is a folder, not a store file"},
    {"AnotherProgramsDatabase",  // once set aside, so the other program lost its file
     [](const fs::path& dir) {
         Sql(InDir(dir), "CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT); INSERT INTO notes VALUES(1, 'mine')");
         return InDir(dir);
     },
     "another program's database"},
    {"WrittenByANewerVersion",  // once set aside, so the newer game found an empty store
     [](const fs::path& dir) {
         FullStore(InDir(dir));
         Sql(InDir(dir), "PRAGMA user_version = 2");
         return InDir(dir);
     },
     "this store was written by a newer version of the game"},
};

class RefusedStore : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedStore, GameStopsWithOneLineAndLeavesEverythingAsItWas) {
    const RefusedCase& refused = GetParam();
    TempDir dir;
    const fs::path store = refused.make(dir.path());
    const auto before = FolderContents(dir.path());
    const fs::path errors = dir.path().parent_path() / (dir.path().filename().string() + "-stderr.txt");

    int status = 0;
    bool reported = false;
    {
        GameProcess game(COINBOARD_PATH, {"--headless", "--autoplay", "--seconds", "5", "--store", store.string()},
                         errors);
        status = game.Wait([&reported](const std::string& line) {
            reported = reported || line.rfind("game ", 0) == 0;
            return true;
        });
    }
    const std::vector<std::string> lines = Lines(errors);
    fs::remove(errors);

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "wait status " << status;
    EXPECT_FALSE(reported) << "the game played";
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(store.string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(refused.says), std::string::npos) << lines[0];
    EXPECT_EQ(FolderContents(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedStore, testing::ValuesIn(kRefusedCases),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// Two games on one store once each wrote their own changes, and the next
// start was one player's money with the other's coin stacks.
TEST(StoreInUse, ASecondGameIsRefusedAndTheFirstPlaysOnUntouched) {
    TempDir dir;
    const fs::path store = InDir(dir.path());
    int saved = 0;
    GameProcess first(COINBOARD_PATH, {"--headless", "--autoplay", "--seconds", "300", "--store", store.string()},
                      dir.path() / "first-stderr.txt");
    first.ReadUntil(GameProcess::Clock::now() + std::chrono::seconds(60), [&saved](const std::string& line) {
        saved += line.rfind("saved ", 0) == 0;
        return saved < 3;
    });
    ASSERT_EQ(saved, 3) << "the first game did not save";

    GameProcess second(COINBOARD_PATH, {"--headless", "--autoplay", "--seconds", "5", "--store", store.string()},
                       dir.path() / "second-stderr.txt");
    bool secondOpened = false;
    const int secondStatus = second.Wait([&secondOpened](const std::string& line) {
        secondOpened = secondOpened || line.rfind("opened ", 0) == 0;
        return true;
    });
    EXPECT_TRUE(WIFEXITED(secondStatus) && WEXITSTATUS(secondStatus) != 0) << "wait status " << secondStatus;
    EXPECT_FALSE(secondOpened);
    const std::vector<std::string> secondErrors = Lines(dir.path() / "second-stderr.txt");
    ASSERT_EQ(secondErrors.size(), 1u);
    EXPECT_NE(secondErrors[0].find(store.string() + " is in use by another game"), std::string::npos)
        << secondErrors[0];

    nlohmann::json last;
    const int firstStatus = first.Wait([&last](const std::string& line) {
        if (line.rfind("game ", 0) == 0) last = nlohmann::json::parse(line.substr(5), nullptr, false);
        return true;
    });
    EXPECT_TRUE(WIFEXITED(firstStatus) && WEXITSTATUS(firstStatus) == 0) << "wait status " << firstStatus;
    EXPECT_TRUE(Lines(dir.path() / "first-stderr.txt").empty());
    Log log(false);
    EXPECT_EQ(OpenFileStore(store, log)->GetInt(kMoney), last.at("money").get<std::int64_t>());
}

}  // namespace
