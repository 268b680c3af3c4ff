// Opening the store file in every state a player's disk may leave it in:
// the game always starts with a working store, and a damaged file is kept.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <grp.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "platform/services/Log.h"
#include "platform/store/FileStore.h"
#include "platform/store/KeyValueStore.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

bool IsRoot() { return geteuid() == 0; }

void Sql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(result, SQLITE_OK) << message;
}

// A real store file of about `keys` pages, closed (so all of it is in the
// main file, none in the log).
void WriteStore(const fs::path& file, int keys) {
    Log log(false);
    auto store = OpenFileStore(file, log);
    store->SetInt("a", 1);
    for (int i = 0; i < keys; ++i) store->SetString("key " + std::to_string(i), std::string(3000, 'a' + i % 26));
    ASSERT_TRUE(store->Save());
}

std::string RandomBytes(std::size_t count) {
    std::mt19937 random(7);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool hasLog = false;          // the damaged file comes with a -wal companion
    bool needsNonRoot = false;    // a case about permissions
};

const DamageCase kDamageCases[] = {
    {"RandomBytes", [](const fs::path& file) { WriteBytes(file, RandomBytes(8192)); }},
    {"Text", [](const fs::path& file) { WriteBytes(file, "coins=10\nlevel=3\n"); }},
    {"CutInsideTheHeader",
     [](const fs::path& file) {
         WriteStore(file, 1);
         fs::resize_file(file, 60);
     }},
    {"TruncatedDatabase",
     [](const fs::path& file) {
         WriteStore(file, 40);
         fs::resize_file(file, fs::file_size(file) / 3);
     }},
    {"PagesOverwritten",
     [](const fs::path& file) {
         WriteStore(file, 40);
         std::string bytes = ReadBytes(file);
         bytes.replace(4096, 4096, RandomBytes(4096));
         WriteBytes(file, bytes);
     }},
    {"SchemaFormatNoSqliteKnows",  // once taken for an unwritable file: every later save was lost
     [](const fs::path& file) {
         WriteStore(file, 1);
         std::string bytes = ReadBytes(file);
         bytes.replace(44, 4, std::string("\x9e\x9e\x9e\x9e", 4));
         WriteBytes(file, bytes);
     }},
    {"EmptyDatabaseWithABrokenFreeList",  // once taken for a new file: the store made in it was lost next start
     [](const fs::path& file) {
         Sql(file, "CREATE TABLE scratch(x); DROP TABLE scratch");
         std::string bytes = ReadBytes(file);
         bytes.replace(32, 4, std::string("\x01\x02\x00\x00", 4));
         WriteBytes(file, bytes);
     }},
    {"HeaderWithAFormatVersionNoSqliteWrites",  // SQLite opened it read-only: every later save failed
     [](const fs::path& file) {
         WriteStore(file, 1);
         std::string bytes = ReadBytes(file);
         bytes[18] = '\xdb';
         WriteBytes(file, bytes);
     }},
    {"AnotherProgramsDatabase",
     [](const fs::path& file) {
         Sql(file, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)");
     }},
    {"OurMarkButAnotherTable",
     [](const fs::path& file) {
         Sql(file, "PRAGMA application_id = 1128426358; PRAGMA user_version = 1; "
                   "CREATE TABLE store(key TEXT PRIMARY KEY, value)");
     }},
    {"ValueOfUnknownType",
     [](const fs::path& file) {
         WriteStore(file, 1);
         Sql(file, "UPDATE store SET type = 9 WHERE key = 'a'");
     }},
    {"IntValueStoredAsText",
     [](const fs::path& file) {
         WriteStore(file, 1);
         Sql(file, "UPDATE store SET value = 'one' WHERE key = 'a'");
     }},
    {"RandomBytesWithALog",
     [](const fs::path& file) {
         WriteBytes(file, RandomBytes(4096));
         WriteBytes(file.string() + "-wal", RandomBytes(5000));
     },
     true},
    {"AFolder", [](const fs::path& file) { fs::create_directory(file); }},
    {"Unreadable",
     [](const fs::path& file) {
         WriteStore(file, 1);
         fs::permissions(file, fs::perms::none);
     },
     false, true},
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

// Permissions mean nothing to root, so as root a case about them runs in a
// child process that has given root up.
template <typename Body>
void RunWithoutRoot(bool needed, Body body) {
    if (!needed || !IsRoot()) {
        body();
        return;
    }
    EXPECT_EXIT(
        {
            if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) std::_Exit(2);
            body();
            // The child's failures reach the parent only through stderr.
            const testing::TestResult* result = testing::UnitTest::GetInstance()->current_test_info()->result();
            for (int i = 0; i < result->total_part_count(); ++i) {
                const testing::TestPartResult& part = result->GetTestPartResult(i);
                if (!part.failed()) continue;
                std::fprintf(stderr, "%s:%d: %s\n", part.file_name(), part.line_number(), part.message());
            }
            std::exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

void ExpectKeptAsideAndReplaced(const DamageCase& damage) {
    TempDir dir;
    const fs::path file = dir.path() / "store.db";
    damage.make(file);
    const bool isFolder = fs::is_directory(file);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    const std::string damaged = ReadBytes(file);
    const std::string damagedLog = ReadBytes(file.string() + "-wal");
    if (damage.needsNonRoot) fs::permissions(file, fs::perms::none);

    Log log(false);
    StoreOpening opening = OpenFileBackend(file, log);

    ASSERT_EQ(opening.outcome, StoreOpenOutcome::ReplacedDamaged);
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0];
    EXPECT_EQ(line.rfind("store: ", 0), 0u) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_NE(line.find(file.string() + " is damaged"), std::string::npos) << line;
    EXPECT_NE(line.find("moved it to " + opening.keptAside.string()), std::string::npos) << line;
    EXPECT_EQ(opening.keptAside.parent_path(), dir.path());
    EXPECT_EQ(opening.keptAside.filename().string().rfind("store.db.damaged-", 0), 0u);
    EXPECT_EQ(fs::is_directory(opening.keptAside), isFolder);
    fs::permissions(opening.keptAside, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(ReadBytes(opening.keptAside), damaged);
    if (damage.hasLog) {
        EXPECT_EQ(ReadBytes(opening.keptAside.string() + "-wal"), damagedLog);
    }

    {
        KeyValueStore store(std::move(opening.backend));
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("a", 4), 4);
        store.SetInt("coins", 9);
        ASSERT_TRUE(store.Save());
    }
    StoreOpening again = OpenFileBackend(file, log);
    EXPECT_EQ(again.outcome, StoreOpenOutcome::Opened);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(KeyValueStore(std::move(again.backend)).GetInt("coins"), 9);
}

class DamagedStoreFile : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStoreFile, IsReportedOnceKeptAsideAndReplacedByAnEmptyStore) {
    const DamageCase& damage = GetParam();
    RunWithoutRoot(damage.needsNonRoot, [&damage] { ExpectKeptAsideAndReplaced(damage); });
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStoreFile, testing::ValuesIn(kDamageCases),
                         [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST(DamagedStoreFiles, AnEarlierDamagedFileIsNeverOverwritten) {
    TempDir dir;
    const fs::path file = dir.path() / "store.db";
    Log log(false);
    WriteBytes(file, "first damage");
    const fs::path first = OpenFileBackend(file, log).keptAside;
    WriteBytes(file, "second damage");
    const fs::path second = OpenFileBackend(file, log).keptAside;

    EXPECT_NE(first, second);
    EXPECT_EQ(ReadBytes(first), "first damage");
    EXPECT_EQ(ReadBytes(second), "second damage");
}

TEST(StoreFile, AnEmptyFileIsAnEmptyStoreNotADamagedOne) {
    TempDir dir;
    const fs::path file = dir.path() / "store.db";
    WriteBytes(file, "");
    Log log(false);
    {
        StoreOpening opening = OpenFileBackend(file, log);
        EXPECT_EQ(opening.outcome, StoreOpenOutcome::Opened);
        KeyValueStore store(std::move(opening.backend));
        store.SetInt("coins", 3);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(OpenFileStore(file, log)->GetInt("coins"), 3);
}

TEST(StoreFile, MissingFoldersAreCreated) {
    TempDir dir;
    const fs::path file = dir.path() / "a" / "b" / "store.db";
    Log log(false);
    {
        auto store = OpenFileStore(file, log);
        store->SetInt("coins", 3);
        ASSERT_TRUE(store->Save());
    }
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(OpenFileStore(file, log)->GetInt("coins"), 3);
}

// Copying the log back into the file is the checkpoint thread's work; if
// nobody did it, the file would stay at its first size while the log grows.
TEST(StoreFile, TheLogIsCopiedIntoTheFileWhileTheStoreIsOpen) {
    TempDir dir;
    const fs::path file = dir.path() / "store.db";
    Log log(false);
    auto store = OpenFileStore(file, log);
    for (int i = 0; i < 700; ++i) {
        store->SetString("key " + std::to_string(i), std::string(5000, 'x'));
        ASSERT_TRUE(store->Save());
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (fs::file_size(file) < 2'000'000 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GE(fs::file_size(file), 2'000'000u);
    EXPECT_TRUE(log.lines().empty());
}

struct UnwritableCase {
    const char* name;
    // Makes the place unwritable; gives the store path to open.
    std::function<fs::path(const fs::path& dir)> make;
    std::optional<int> coinsVisible;  // a value the opened store still shows
    bool needsNonRoot = false;
};

const UnwritableCase kUnwritableCases[] = {
    {"FolderIsAFile",
     [](const fs::path& dir) {
         WriteBytes(dir / "data", "not a folder");
         return dir / "data" / "store.db";
     },
     std::nullopt},
    {"ReadOnlyFolder",
     [](const fs::path& dir) {
         fs::create_directory(dir / "data");
         fs::permissions(dir / "data", fs::perms::owner_read | fs::perms::owner_exec);
         return dir / "data" / "store.db";
     },
     std::nullopt, true},
    {"ReadOnlyFile",
     [](const fs::path& dir) {
         Log log(false);
         auto store = OpenFileStore(dir / "store.db", log);
         store->SetInt("coins", 7);
         store->Save();
         store.reset();
         fs::permissions(dir / "store.db", fs::perms::owner_read);
         return dir / "store.db";
     },
     7, true},
    {"DamagedFileInReadOnlyFolder",
     [](const fs::path& dir) {
         fs::create_directory(dir / "data");
         WriteBytes(dir / "data" / "store.db", "damaged, and it cannot be moved aside");
         fs::permissions(dir / "data", fs::perms::owner_read | fs::perms::owner_exec);
         return dir / "data" / "store.db";
     },
     std::nullopt, true},
};

void PrintTo(const UnwritableCase& c, std::ostream* out) { *out << c.name; }

void ExpectMemoryOnly(const UnwritableCase& place) {
    TempDir dir;
    const fs::path file = place.make(dir.path());
    const std::string before = ReadBytes(file);
    Log log(false);

    StoreOpening opening = OpenFileBackend(file, log);
    EXPECT_EQ(opening.outcome, StoreOpenOutcome::MemoryOnly);
    KeyValueStore store(std::move(opening.backend));
    if (place.coinsVisible) {
        EXPECT_EQ(store.GetInt("coins"), *place.coinsVisible);
    }
    store.SetInt("level", 2);
    EXPECT_EQ(store.GetInt("level"), 2);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());

    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("store: ", 0), 0u);
    EXPECT_NE(log.lines()[0].find(file.string()), std::string::npos) << log.lines()[0];
    EXPECT_EQ(ReadBytes(file), before);
}

class UnwritableStoreFile : public testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableStoreFile, GameStartsWithAStoreInMemoryThatCannotSave) {
    const UnwritableCase& place = GetParam();
    RunWithoutRoot(place.needsNonRoot, [&place] { ExpectMemoryOnly(place); });
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableStoreFile, testing::ValuesIn(kUnwritableCases),
                         [](const testing::TestParamInfo<UnwritableCase>& info) { return info.param.name; });

// Sets or unsets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DefaultStorePath, FollowsTheUsersDataFolder) {
    struct Case {
        const char* dataHome;  // nullptr: unset
        const char* expected;
    };
    const Case cases[] = {
        {"/data/home", "/data/home/coinboard/store.db"},
        {nullptr, "/home/player/.local/share/coinboard/store.db"},
        {"", "/home/player/.local/share/coinboard/store.db"},
        {"relative/data", "/home/player/.local/share/coinboard/store.db"},
    };
    ScopedEnv home("HOME", "/home/player");
    for (const Case& c : cases) {
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(DefaultStorePath(), fs::path(c.expected)) << (c.dataHome ? c.dataHome : "unset");
    }
}

TEST(DefaultStorePath, AFrontEndsStoreLandsThereWithItsFolder) {
    TempDir dir;
    ScopedEnv dataHome("XDG_DATA_HOME", dir.path().c_str());
    Log log(false);
    {
        auto store = OpenFileStore(DefaultStorePath(), log);
        store->SetInt("coins", 1);
        ASSERT_TRUE(store->Save());
    }
    EXPECT_TRUE(fs::is_regular_file(dir.path() / "coinboard" / "store.db"));
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
