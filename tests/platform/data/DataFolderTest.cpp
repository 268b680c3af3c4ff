/*
 * Exercises DataFolder against real files in a temporary folder: listing, loading typed records,
 * and reading and writing text. SetUp makes the folder, Write plants files in it, and TearDown
 * deletes it, so tests share nothing. Expected errors are compared word for word, with paths given
 * relative to the folder. Results convert to true on success, whereas WriteText returns an
 * optional error and so is false when it worked.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/data/TestRecords.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace fs = std::filesystem;

namespace {

// A fresh folder for one test, removed afterwards.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run in parallel apart.
        _root = fs::temp_directory_path() / ("coinboard-data-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left a folder of the same name behind.
        fs::remove_all(_root);
        fs::create_directories(_root);
    }
    void TearDown() override { fs::remove_all(_root); }

    void Write(const fs::path& relative, std::string_view text) {
        fs::create_directories((_root / relative).parent_path());
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the test reads it.
        std::ofstream(_root / relative) << text;
    }

    fs::path _root;
};

}  // namespace

TEST_F(DataFolderTest, ListsJsonFilesInItAndItsSubfoldersSorted) {
    Write("upgrades.json", "{}");
    Write("levels/forest.json", "{}");
    // From here on come near misses: a name that merely contains .json, another file type, a
    // folder with a .json name and a link whose target does not exist. None may be listed, and
    // none may make the listing fail.
    Write("about.json.txt", "");
    Write("art/coin.png", "");
    fs::create_directories(_root / "folder.json");
    fs::create_symlink(_root / "gone.json", _root / "dangling.json");

    LoadResult<std::vector<std::string>> files = DataFolder(_root).JsonFiles();
    ASSERT_TRUE(files) << files.error().Text();
    EXPECT_THAT(files.value(), ElementsAre("levels/forest.json", "upgrades.json"));
}

TEST_F(DataFolderTest, AFolderThatDoesNotExistHoldsNoFiles) {
    LoadResult<std::vector<std::string>> files = DataFolder(_root / "absent").JsonFiles();
    // A missing folder is a success with an empty list, not an error.
    ASSERT_TRUE(files);
    EXPECT_THAT(files.value(), IsEmpty());
}

TEST_F(DataFolderTest, LoadNamesTheFileRelativeToTheFolder) {
    // The file parses, but -1 is below the allowed minimum, so the error has to name both the file
    // and the field within it.
    Write("levels/settings.json", R"({"title": "Coins", "startMoney": -1})");
    DataFolder data(_root);

    LoadResult<TestSettings> loaded = data.Load<TestSettings>("levels/settings.json");
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().Text(),
              "levels/settings.json: /startMoney: expected an integer from 0 to 1000000000, found -1");

    LoadResult<TestSettings> missing = data.Load<TestSettings>("settings.json");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().Text(), "settings.json: cannot be read: No such file or directory");
}

TEST_F(DataFolderTest, WriteTextReplacesTheFileWholeAndLeavesNothingBeside) {
    Write("camera.json", R"({"old": true})");
    DataFolder data(_root);
    EXPECT_FALSE(data.WriteText("camera.json", R"({"new": true})"));
    EXPECT_EQ(data.ReadText("camera.json").value(), R"({"new": true})");
    // A file of this name beside the target must not remain once the write is done.
    EXPECT_FALSE(fs::exists(_root / "camera.json.writing"));

    // WriteText does not create missing folders; it reports the system's error instead.
    const std::optional<DataError> fault = data.WriteText("absent/camera.json", "{}");
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->Text(), "absent/camera.json: cannot be written: No such file or directory");
}

TEST_F(DataFolderTest, ReadTextGivesEveryByteOfFilesOfAnySize) {
    struct Case {
        const char* name;
        std::string text;
    };
    // The second text is given its length because it contains a zero byte, at which a plain C
    // string would end. Its 9 bytes are the eight written ones and the literal's own terminator.
    const Case cases[] = {
        {"empty", ""},
        {"bytes a text stream could change", std::string("a\r\nb\0c\x1a\xff", 9)},
        {"longer than one read", std::string(70000, 'x') + "end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(_root / "file.json", std::ios::binary) << c.text;
        const LoadResult<std::string> read = DataFolder(_root).ReadText("file.json");
        ASSERT_TRUE(read);
        EXPECT_EQ(read.value(), c.text);
    }
}

// Reading has to go on until the file ends; sizing the buffer by the reported size would return an
// empty text here.
TEST_F(DataFolderTest, ReadTextReadsAFileToItsEndWhenItsSizeReadsAsNothing) {
    // Files under /proc say they are empty, and have text all the same.
    const LoadResult<std::string> read = DataFolder("/proc/self").ReadText("status");
    ASSERT_TRUE(read);
    EXPECT_THAT(read.value(), ::testing::HasSubstr("Pid:"));
}
