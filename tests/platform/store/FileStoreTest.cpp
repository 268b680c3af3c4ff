// Opening the store file in every state a player's disk may leave it in:
// the game always starts with a working store, and a damaged file is kept.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "platform/services/Log.h"
#include "platform/store/FileStore.h"
#include "platform/store/KeyValueStore.h"
#include "StoreSql.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

bool IsRoot() { return geteuid() == 0; }

// A real store file of about `keys` pages, closed (so all of it is in the
// main file, none in the log).
void WriteStore(const fs::path& file, int keys) {
    Log log(false);
    auto store = OpenFileStore(file, log);
    // The key "a" is the witness: ExpectKeptAsideAndReplaced looks for it after the damage and
    // must not find it in the new store.
    store->SetInt("a", 1);
    // A value of 3000 characters fills most of a 4096-byte page, which makes the file grow by
    // about a page per key. The letters run from 'a' to 'z' and start again at key 26.
    for (int i = 0; i < keys; ++i) store->SetString("key " + std::to_string(i), std::string(3000, 'a' + i % 26));
    // A failed ASSERT leaves only this helper, not the test that called it. The store is closed
    // when the function returns, so callers may cut or overwrite the file right after.
    ASSERT_TRUE(store->Save());
}

// A closed store file holding `coins` under "coins", its folder made.
void WriteCoins(const fs::path& file, int coins) {
    Log log(false);
    auto store = OpenFileStore(file, log);
    // OpenFileStore gives null when it refuses a file, so this check comes before the first use.
    ASSERT_TRUE(store);
    store->SetInt("coins", coins);
    ASSERT_TRUE(store->Save());
}

// The fixed seed gives the same bytes at every run, so a failing case can be repeated. A shorter
// result is also the beginning of a longer one.
std::string RandomBytes(std::size_t count) {
    std::mt19937 random(7);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// One way to damage a store file. `make` gets a path in an empty folder and must leave the damaged
// file there. `hasLog` adds a comparison of the companion log after the move, and `needsNonRoot`
// takes the file's permissions away again before it is opened and runs the case without root.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool hasLog = false;          // the damaged file comes with a -wal companion
    bool needsNonRoot = false;    // a case about permissions
};

// Each name becomes the end of a test name, so it must be unique and made of letters and digits.
// Every case here must end as ReplacedDamaged; files that are to be left alone belong in
// kRefusedCases.
const DamageCase kDamageCases[] = {
    {"RandomBytes", [](const fs::path& file) { WriteBytes(file, RandomBytes(8192)); }},
    {"Text", [](const fs::path& file) { WriteBytes(file, "coins=10\nlevel=3\n"); }},
    {"CutInsideTheHeader",
     [](const fs::path& file) {
         WriteStore(file, 1);
         // An SQLite header takes 100 bytes, so 60 leave the magic text at its start but not the
         // whole header.
         fs::resize_file(file, 60);
     }},
    {"TruncatedDatabase",
     [](const fs::path& file) {
         WriteStore(file, 40);
         // Forty values of 3000 characters make at least 120000 bytes. The third that remains
         // still has a whole header, but it lacks pages the header counts.
         fs::resize_file(file, fs::file_size(file) / 3);
     }},
    {"PagesOverwritten",
     [](const fs::path& file) {
         WriteStore(file, 40);
         std::string bytes = ReadBytes(file);
         // Bytes 4096 to 8191 change and the size does not, so the header still reads well and the
         // damage shows only further in.
         bytes.replace(4096, 4096, RandomBytes(4096));
         WriteBytes(file, bytes);
     }},
    {"SchemaFormatNoSqliteKnows",  // once taken for an unwritable file: every later save was lost
     [](const fs::path& file) {
         WriteStore(file, 1);
         std::string bytes = ReadBytes(file);
         // Offset 44 of an SQLite header holds the schema format, of which 1 to 4 are defined.
         bytes.replace(44, 4, std::string("\x9e\x9e\x9e\x9e", 4));
         WriteBytes(file, bytes);
     }},
    {"EmptyDatabaseWithABrokenFreeList",  // once taken for a new file: the store made in it was lost next start
     [](const fs::path& file) {
         // Dropping the table leaves a valid database with no tables and its page on the free
         // list.
         Sql(file, "CREATE TABLE scratch(x); DROP TABLE scratch");
         std::string bytes = ReadBytes(file);
         // Offset 32 holds the number of the first free-list page, high byte first: 01 02 00 00 is
         // page 16908288, far beyond the end of this file. The length 4 must be given, because the
         // string would otherwise stop at its first zero byte and the file would become two bytes
         // shorter.
         bytes.replace(32, 4, std::string("\x01\x02\x00\x00", 4));
         WriteBytes(file, bytes);
     }},
    {"HeaderWithAFormatVersionNoSqliteWrites",  // SQLite opened it read-only: every later save failed
     [](const fs::path& file) {
         WriteStore(file, 1);
         std::string bytes = ReadBytes(file);
         // Byte 18 is the header's write version, 1 for a rollback journal and 2 for WAL. The read
         // version in byte 19 stays as it was, so the file can still be read.
         bytes[18] = '\xdb';
         WriteBytes(file, bytes);
     }},
    {"OurMarkButAnotherTable",
     [](const fs::path& file) {
         // The mark and the version look right, and only the columns differ: a real store table
         // also has a `type` column, as the odd-row cases below show.
         Sql(file, "PRAGMA application_id = 1128426358; PRAGMA user_version = 1; "
                   "CREATE TABLE store(key TEXT PRIMARY KEY, value)");
     }},
    {"RandomBytesWithALog",
     [](const fs::path& file) {
         WriteBytes(file, RandomBytes(4096));
         // The log has another length than the file, 5000 bytes against 4096, so mixing up the two
         // when they are moved would show.
         WriteBytes(file.string() + "-wal", RandomBytes(5000));
     },
     true},
    {"Unreadable",
     [](const fs::path& file) {
         // The content is a sound store. It counts as damaged only because the game cannot read
         // it, while the writable folder still lets it be renamed.
         WriteStore(file, 1);
         fs::permissions(file, fs::perms::none);
     },
     false, true},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages;
// without it the struct would appear as raw bytes.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

// Permissions mean nothing to root, so as root a case about them runs in a
// child process that has given root up.
template <typename Body>
void RunWithoutRoot(bool needed, Body body) {
    // The body runs in this process when the case does not care about permissions or the tests are
    // not run as root.
    if (!needed || !IsRoot()) {
        body();
        return;
    }
    // The order of giving up matters: groups first, then the group id, then the user id, since
    // after setuid the process may no longer change the other two. Exit code 2 means root could
    // not be given up, 1 that a check in the body failed, and 0 is the only code accepted. The
    // empty pattern matches whatever the child wrote to stderr.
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

// Takes a copy of the damaged bytes, opens the path, and then checks three things: the one log
// line, the file that was moved aside, and the new store at the old path, which must work and open
// normally the next time. The temporary folder is made here, inside the body, so in a child
// without root it belongs to the user the child has become.
void ExpectKeptAsideAndReplaced(const DamageCase& damage) {
    TempDir dir;
    const fs::path file = dir.path() / "store.db";
    damage.make(file);
    const bool isFolder = fs::is_directory(file);
    // The test itself has to read the bytes for the later comparison, whatever permissions the
    // case left.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    const std::string damaged = ReadBytes(file);
    const std::string damagedLog = ReadBytes(file.string() + "-wal");
    // The line above gave back the permissions the case had removed, so they are taken away again
    // before the opening under test.
    if (damage.needsNonRoot) fs::permissions(file, fs::perms::none);

    Log log(false);
    StoreOpening opening = OpenFileBackend(file, log);

    ASSERT_EQ(opening.outcome, StoreOpenOutcome::ReplacedDamaged);
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0];
    // rfind with position 0 can match only at the start, so this is a test for a prefix.
    EXPECT_EQ(line.rfind("store: ", 0), 0u) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_NE(line.find(file.string() + " is damaged"), std::string::npos) << line;
    EXPECT_NE(line.find("moved it to " + opening.keptAside.string()), std::string::npos) << line;
    // The file must stay in its own folder, under a name that begins with its old one, where a
    // player can find it.
    EXPECT_EQ(opening.keptAside.parent_path(), dir.path());
    EXPECT_EQ(opening.keptAside.filename().string().rfind("store.db.damaged-", 0), 0u);
    EXPECT_EQ(fs::is_directory(opening.keptAside), isFolder);
    // A rename keeps the permissions, so the file moved aside may still be unreadable here.
    fs::permissions(opening.keptAside, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(ReadBytes(opening.keptAside), damaged);
    if (damage.hasLog) {
        EXPECT_EQ(ReadBytes(opening.keptAside.string() + "-wal"), damagedLog);
    }

    {
        // The new store must not hold the old key, and GetInt must give the caller's default, 4.
        // The block closes the store before the path is opened again, as a second opening would be
        // refused while this one lasts.
        KeyValueStore store(std::move(opening.backend));
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("a", 4), 4);
        store.SetInt("coins", 9);
        ASSERT_TRUE(store.Save());
    }
    StoreOpening again = OpenFileBackend(file, log);
    EXPECT_EQ(again.outcome, StoreOpenOutcome::Opened);
    // The same log is used for both openings, so a count that is still 1 shows that the second
    // start had nothing to report.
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
    // The StoreOpening is a temporary and ends with this statement, and its backend with it, so
    // the new store is closed before the next line writes over the file.
    const fs::path first = OpenFileBackend(file, log).keptAside;
    WriteBytes(file, "second damage");
    const fs::path second = OpenFileBackend(file, log).keptAside;

    // The two openings follow each other so closely that a name built from the time alone could be
    // the same for both.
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
        // SQLite takes a file of zero bytes for a new database, so there is nothing to set aside
        // and nothing to log.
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
    // Two levels are missing, so making only the parent folder would not be enough.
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
    // The values alone come to 3500000 bytes, well over the 2000000 the file must reach, so the
    // log need not be copied back completely for the test to pass.
    for (int i = 0; i < 700; ++i) {
        store->SetString("key " + std::to_string(i), std::string(5000, 'x'));
        ASSERT_TRUE(store->Save());
    }
    // The copying runs beside the saves, so the test polls for it, for 20 seconds at most. The
    // store must stay open meanwhile: closing it would copy the log back as well and hide a
    // checkpoint thread that does nothing.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (fs::file_size(file) < 2'000'000 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GE(fs::file_size(file), 2'000'000u);
    EXPECT_TRUE(log.lines().empty());
}

// One place where the store can be opened but not saved. `coinsVisible` left empty means there is
// no old value to check, and `fault` must be reported before the first save as well as after it.
struct UnwritableCase {
    const char* name;
    // Makes the place unwritable; gives the store path to open.
    std::function<fs::path(const fs::path& dir)> make;
    std::optional<int> coinsVisible;  // a value the opened store still shows
    bool needsNonRoot = false;
    SaveFault fault = SaveFault::ReadOnly;  // what the game tells the player
};

// Without the write permission nothing in the folder can be made, renamed or deleted. The execute
// permission stays, because without it the files inside could not be reached at all.
void MakeReadOnly(const fs::path& folder) {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
}

const UnwritableCase kUnwritableCases[] = {
    {"FolderIsAFile",
     [](const fs::path& dir) {
         WriteBytes(dir / "data", "not a folder");
         return dir / "data" / "store.db";
     },
     std::nullopt, false, SaveFault::Other},  // not a place the player would call read-only
    {"ReadOnlyFolder",
     [](const fs::path& dir) {
         fs::create_directory(dir / "data");
         MakeReadOnly(dir / "data");
         return dir / "data" / "store.db";
     },
     std::nullopt, true},
    // Once showed a new player: SQLite cannot open a store in WAL mode
    // without making the log's index beside it.
    {"StoreInReadOnlyFolder",
     [](const fs::path& dir) {
         // WriteCoins makes the folder and needs to write in it, so the permissions change only
         // afterwards.
         WriteCoins(dir / "data" / "store.db", 7);
         MakeReadOnly(dir / "data");
         return dir / "data" / "store.db";
     },
     7, true},
    {"StoreWithItsLogInReadOnlyFolder",  // the last saves are still in the log, as a killed game leaves them
     [](const fs::path& dir) {
         Log log(false);
         auto store = OpenFileStore(dir / "store.db", log);
         store->SetInt("coins", 7);
         store->Save();
         fs::create_directory(dir / "data");
         // The copies are made while the store is still open. Closing it would move the log's
         // content into the file and delete the log, and the case would lose what it is about. The
         // -shm index is left out, so the opening has to manage without it.
         fs::copy_file(dir / "store.db", dir / "data" / "store.db");
         fs::copy_file(dir / "store.db-wal", dir / "data" / "store.db-wal");
         MakeReadOnly(dir / "data");
         return dir / "data" / "store.db";
     },
     7, true},
    {"ReadOnlyFile",
     [](const fs::path& dir) {
         Log log(false);
         auto store = OpenFileStore(dir / "store.db", log);
         store->SetInt("coins", 7);
         store->Save();
         // Closing first brings the last save into the main file, which can still be written at
         // this point. The folder stays writable here; only the file is not.
         store.reset();
         fs::permissions(dir / "store.db", fs::perms::owner_read);
         return dir / "store.db";
     },
     7, true},
    {"DamagedFileInReadOnlyFolder",
     [](const fs::path& dir) {
         fs::create_directory(dir / "data");
         // Damage would normally lead to a move and a new store, but a rename needs a writable
         // folder, so this case ends in memory instead.
         WriteBytes(dir / "data" / "store.db", "damaged, and it cannot be moved aside");
         MakeReadOnly(dir / "data");
         return dir / "data" / "store.db";
     },
     std::nullopt, true},
};

void PrintTo(const UnwritableCase& c, std::ostream* out) { *out << c.name; }

// The store must behave normally in memory, admit at every save that nothing was kept, and leave
// the bytes on disk as they were.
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
    EXPECT_EQ(store.saveFault(), place.fault);  // before any save: the notice shows from the start
    store.SetInt("level", 2);
    EXPECT_EQ(store.GetInt("level"), 2);
    EXPECT_FALSE(store.Save());
    // The second failure is there for the count below: opening and two failed saves together may
    // log only one line.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.saveFault(), place.fault);

    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("store: ", 0), 0u);
    EXPECT_NE(log.lines()[0].find(file.string()), std::string::npos) << log.lines()[0];
    EXPECT_EQ(ReadBytes(file), before);
}

class UnwritableStoreFile : public testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableStoreFile, GameStartsWithAStoreInMemoryThatCannotSave) {
    const UnwritableCase& place = GetParam();
    // The body makes its own temporary folder, so when it runs in a child that gave root up, the
    // folder belongs to that child's user and the permission cases take effect.
    RunWithoutRoot(place.needsNonRoot, [&place] { ExpectMemoryOnly(place); });
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableStoreFile, testing::ValuesIn(kUnwritableCases),
                         [](const testing::TestParamInfo<UnwritableCase>& info) { return info.param.name; });

// A path the store must not touch. `says` is the part of the log line that names the cause; for a
// failed system call it is the system's own error text.
struct RefusedCase {
    const char* name;
    std::function<fs::path(const fs::path& dir)> make;  // gives the path to open
    const char* says;                                    // the cause, in the log line
    bool needsNonRoot = false;
};

// In contrast to kDamageCases, these files may be of value to somebody or cannot be reached, so
// opening gives no backend and moves nothing. The 300-character name is over the 255 bytes that
// common Linux file systems allow for one name.
const RefusedCase kRefusedCases[] = {
    {"AFolder",  // once renamed to store.db.damaged-<time>, with all it held
     [](const fs::path& dir) {
         fs::create_directory(dir / "store.db");
         // The file inside makes the folder's content part of the comparison, not just its
         // presence.
         WriteBytes(dir / "store.db" / "notes.txt", "mine");
         return dir / "store.db";
     },
     "is a folder, not a store file"},
    {"AFifo",
     [](const fs::path& dir) {
         // Opening a fifo for reading normally waits until somebody writes to it, so a check of
         // the file's kind that came after the open would hang this case.
         mkfifo((dir / "store.db").c_str(), 0600);
         return dir / "store.db";
     },
     "not a regular file"},
    {"AnotherProgramsDatabase",  // once renamed too
     [](const fs::path& dir) {
         Sql(dir / "store.db", "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)");
         return dir / "store.db";
     },
     "another program's database"},
    {"WrittenByANewerVersion",  // once set aside, so the newer game found an empty store
     [](const fs::path& dir) {
         WriteCoins(dir / "store.db", 7);
         // The store is sound and holds coins; only its version is one above the 1 that the
         // current format uses.
         Sql(dir / "store.db", "PRAGMA user_version = 2");
         return dir / "store.db";
     },
     "this store was written by a newer version of the game"},
    {"NameTooLong",  // once hung at full speed looking for a free set-aside name
     [](const fs::path& dir) { return dir / std::string(300, 's'); }, "File name too long"},
    {"InAFolderThatCannotBeSearched",  // the same hang
     [](const fs::path& dir) {
         WriteCoins(dir / "locked" / "store.db", 7);
         // Read and write without execute lets the folder be listed but not entered, so even
         // asking about the file inside fails.
         fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_write);
         return dir / "locked" / "store.db";
     },
     "Permission denied", true},
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RefusedStoreFile : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedStoreFile, IsLeftAsItIsWithOneLineSayingWhy) {
    const RefusedCase& refused = GetParam();
    RunWithoutRoot(refused.needsNonRoot, [&refused] {
        TempDir dir;
        const fs::path file = refused.make(dir.path());
        // The whole folder is recorded, so a renamed file, a new file beside it or a changed byte
        // would all show at the end.
        const auto before = FolderContents(dir.path());
        Log log(false);

        StoreOpening opening = OpenFileBackend(file, log);

        EXPECT_EQ(opening.outcome, StoreOpenOutcome::Refused);
        EXPECT_FALSE(opening.backend);
        EXPECT_FALSE(OpenFileStore(file, log));
        // Two lines, because the path was opened twice: once through OpenFileBackend and once
        // through OpenFileStore. Each attempt logs its reason once.
        ASSERT_EQ(log.lines().size(), 2u);
        const std::string& line = log.lines()[0];
        EXPECT_EQ(line.rfind("store: ", 0), 0u) << line;
        EXPECT_NE(line.find(file.string()), std::string::npos) << line;
        EXPECT_NE(line.find(refused.says), std::string::npos) << line;
        EXPECT_EQ(FolderContents(dir.path()), before);
    });
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedStoreFile, testing::ValuesIn(kRefusedCases),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// Two games on one store once each wrote their own changes into it, and the
// next start was a state neither player had.
TEST(StoreFile, ASecondGameOnTheSameFileIsRefusedWhileTheFirstPlays) {
    TempDir dir;
    const fs::path file = dir.path() / "store.db";
    Log log(false);
    {
        auto first = OpenFileStore(file, log);
        ASSERT_TRUE(first);
        first->SetInt("coins", 5);
        ASSERT_TRUE(first->Save());

        // The second game gets its own log, so that the first one's can be checked for silence at
        // the end.
        Log second(false);
        // Both openings come from one process here, so the refusal has to work within a process
        // too; POSIX fcntl locks alone do not conflict there.
        EXPECT_EQ(OpenFileBackend(file, second).outcome, StoreOpenOutcome::Refused);
        ASSERT_EQ(second.lines().size(), 1u);
        EXPECT_NE(second.lines()[0].find(file.string() + " is in use by another game"), std::string::npos)
            << second.lines()[0];

        // The refused attempt has come and gone, and the first game must still own the file and be
        // able to save.
        first->SetInt("coins", 6);
        EXPECT_TRUE(first->Save());
    }
    // The first store was closed at the end of the block, which must free the file for the next
    // game.
    auto next = OpenFileStore(file, log);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->GetInt("coins"), 6);
    EXPECT_TRUE(log.lines().empty());
}

// One row altered with plain SQL behind the store's back. `reads` is the value the store must make
// of it; when it is empty, the key must be missing as if it had never been saved.
struct OddRowCase {
    const char* name;
    const char* sql;                   // tampers with one row of a sound store
    const char* key;                   // the row's key
    std::optional<StoreValue> reads;   // what the key reads as; nullopt: absent
    const char* says;                  // in the one log line
};

// An int outside the range goes to the nearest limit: 4294967296 reads as 2147483647, where
// cutting it to 32 bits would give 0. A real loses its fraction, so 12.75 reads as 12. A float is
// stored as an integer with its bits: the real 0.5 is still taken as 0.5, but 4294967296 needs 33
// bits and is dropped.
const OddRowCase kOddRowCases[] = {
    {"TextWhereAnIntBelongs", "UPDATE store SET value = 'on' WHERE key = 'HapticOff'", "HapticOff", std::nullopt,
     "holds text where an int belongs"},
    {"IntAboveTheRange", "UPDATE store SET value = 4294967296 WHERE key = 'KEY_INT_CoinCount'", "KEY_INT_CoinCount",
     StoreValue(std::int32_t{2147483647}), "4294967296"},
    {"IntBelowTheRange", "UPDATE store SET value = -4294967296 WHERE key = 'KEY_INT_CoinCount'", "KEY_INT_CoinCount",
     StoreValue(std::int32_t{-2147483647 - 1}), "-4294967296"},
    {"RealWhereAnIntBelongs", "UPDATE store SET value = 12.75 WHERE key = 'KEY_INT_CoinCount'", "KEY_INT_CoinCount",
     StoreValue(std::int32_t{12}), "12.75"},
    {"RealWhereAFloatsBitsBelong", "UPDATE store SET value = 0.5 WHERE key = 'volume'", "volume", StoreValue(0.5f),
     "where a float's bits belong"},
    {"BitsBeyondAFloat", "UPDATE store SET value = 4294967296 WHERE key = 'volume'", "volume", std::nullopt,
     "not the bits of a float"},
    {"NumberWhereTextBelongs", "UPDATE store SET value = 5 WHERE key = 'name'", "name", std::nullopt,
     "other than text"},
    {"TypeNoOneKnows", "UPDATE store SET type = 9 WHERE key = 'HapticOff'", "HapticOff", std::nullopt,
     "no known type"},
    {"KeyThatIsNotText", "INSERT INTO store VALUES(x'00ff', 0, 1)", "", std::nullopt, "key is not text"},
};

void PrintTo(const OddRowCase& c, std::ostream* out) { *out << c.name; }

class OddStoredRow : public testing::TestWithParam<OddRowCase> {};

// One odd row once made the whole file damaged: set aside, and the player
// started from nothing.
TEST_P(OddStoredRow, CostsOnlyItsOwnKeyWithOneLogLine) {
    const OddRowCase& odd = GetParam();
    TempDir dir;
    const fs::path file = dir.path() / "store.db";
    {
        Log log(false);
        auto store = OpenFileStore(file, log);
        store->SetInt("HapticOff", 1);
        store->SetInt("KEY_INT_CoinCount", 500);
        store->SetFloat("volume", 0.25f);
        store->SetString("name", "Ruby");
        store->SetInt("other", 3);
        ASSERT_TRUE(store->Save());
    }
    // The store is closed by now, so its values are in the file and the file is free for another
    // connection to change.
    Sql(file, odd.sql);
    // A fresh log, so the count below covers only the opening that meets the odd row.
    Log log(false);

    StoreOpening opening = OpenFileBackend(file, log);

    ASSERT_EQ(opening.outcome, StoreOpenOutcome::Opened);
    KeyValueStore store(std::move(opening.backend));
    ASSERT_EQ(log.lines().size(), 1u);
    // An empty key means there is no name to look for, and only the cause is checked.
    if (*odd.key) {
        EXPECT_NE(log.lines()[0].find(std::string("'") + odd.key + "'"), std::string::npos) << log.lines()[0];
    }
    EXPECT_NE(log.lines()[0].find(odd.says), std::string::npos) << log.lines()[0];
    // The expected map starts as everything that was saved, and only the odd key is changed or
    // removed. Comparing whole maps then proves that the other keys came through.
    StoreSnapshot expected{{"HapticOff", std::int32_t{1}}, {"KEY_INT_CoinCount", std::int32_t{500}},
                           {"volume", 0.25f}, {"name", std::string("Ruby")}, {"other", std::int32_t{3}}};
    if (odd.reads) {
        expected[odd.key] = *odd.reads;
    } else {
        expected.erase(odd.key);
    }
    EXPECT_EQ(store.values(), expected);
    // An odd row must not block later saves of other keys.
    store.SetInt("other", 4);
    EXPECT_TRUE(store.Save());
}

INSTANTIATE_TEST_SUITE_P(Cases, OddStoredRow, testing::ValuesIn(kOddRowCases),
                         [](const testing::TestParamInfo<OddRowCase>& info) { return info.param.name; });

// The game once went on acknowledging saves into a deleted file, and the
// next start was a new player.
TEST(StoreFile, AFileDeletedOrMovedWhileTheGameRunsIsWrittenWholeAgainAtTheNextSave) {
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved" : "deleted");
        TempDir dir;
        const fs::path file = dir.path() / "store.db";
        Log log(false);
        {
            auto store = OpenFileStore(file, log);
            store->SetInt("coins", 5);
            store->SetInt("level", 2);
            ASSERT_TRUE(store->Save());
            if (moved) {
                // Only the main file moves; its log and index stay behind under the old name. The
                // other branch removes all three.
                fs::rename(file, dir.path() / "elsewhere.db");
            } else {
                for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
            }
            // Only "coins" changes after the loss, yet "level" must read 2 at the end. Writing
            // just the changed keys to the new file would therefore fail the test.
            store->SetInt("coins", 6);
            EXPECT_TRUE(store->Save());
            // This save goes to the file the previous one made, and must add no second line to the
            // log.
            store->SetInt("coins", 7);
            EXPECT_TRUE(store->Save());
            EXPECT_EQ(store->saveFault(), SaveFault::None);
        }
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(file.string() + " was deleted or moved"), std::string::npos) << log.lines()[0];
        auto reopened = OpenFileStore(file, log);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(reopened->GetInt("coins"), 7);
        EXPECT_EQ(reopened->GetInt("level"), 2);
    }
}

// A failed save was once logged at every save (35 000 lines an hour), and
// shown nowhere else.
TEST(StoreFile, SavesThatFailAreToldOnceAndTheirRecoveryOnce) {
    TempDir dir;
    const fs::path file = dir.path() / "data" / "store.db";
    Log log(false);
    auto store = OpenFileStore(file, log);
    store->SetInt("coins", 1);
    ASSERT_TRUE(store->Save());

    // A missing folder alone would simply be made again. The plain file put in its place prevents
    // that, so the saves really fail.
    fs::remove_all(dir.path() / "data");
    WriteBytes(dir.path() / "data", "a file where the folder was");
    for (int coins = 2; coins <= 4; ++coins) {
        store->SetInt("coins", coins);
        EXPECT_FALSE(store->Save());
        EXPECT_NE(store->saveFault(), SaveFault::None);
    }
    // Three failed saves bring the log to two lines, and the second of them tells of the failure;
    // the repeats add nothing.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[1].find("fails"), std::string::npos) << log.lines()[1];
    EXPECT_NE(log.lines()[1].find("its folder cannot be made (Not a directory)"), std::string::npos) << log.lines()[1];

    // With the plain file gone the folder can be made again, so the next save must recover without
    // the store being reopened.
    fs::remove(dir.path() / "data");
    store->SetInt("coins", 9);
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->saveFault(), SaveFault::None);
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_NE(log.lines()[2].find("works again"), std::string::npos) << log.lines()[2];
    // The store has to be closed first, or opening the same file again would be refused.
    store.reset();
    EXPECT_EQ(OpenFileStore(file, log)->GetInt("coins"), 9);
}

// Sets or unsets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // The old value is copied, because the pointer getenv returns may become invalid once the
        // variable is changed.
        if (const char* old = std::getenv(name)) _old = old;
        // The last argument, 1, makes setenv replace a value that already exists. A null `value`
        // removes the variable.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // A variable that did not exist before is removed again, which is not the same as leaving it
    // empty.
    ~ScopedEnv() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DefaultStorePath, FollowsTheUsersDataFolder) {
    struct Case {
        const char* dataHome;  // nullptr: unset
        const char* expected;
    };
    // Only an absolute XDG_DATA_HOME counts. Unset, empty and relative values all fall back to
    // .local/share under HOME.
    const Case cases[] = {
        {"/data/home", "/data/home/coinboard/store.db"},
        {nullptr, "/home/player/.local/share/coinboard/store.db"},
        {"", "/home/player/.local/share/coinboard/store.db"},
        {"relative/data", "/home/player/.local/share/coinboard/store.db"},
    };
    ScopedEnv home("HOME", "/home/player");
    for (const Case& c : cases) {
        // Made anew in each round, so the earlier value is back before the next case sets its own.
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(DefaultStorePath(), fs::path(c.expected)) << (c.dataHome ? c.dataHome : "unset");
    }
}

TEST(DefaultStorePath, AFrontEndsStoreLandsThereWithItsFolder) {
    TempDir dir;
    // Points the default path into the temporary folder, so the test does not touch the store of
    // the user who runs it. Declared after `dir`, the variable is restored before the folder goes
    // away.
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
