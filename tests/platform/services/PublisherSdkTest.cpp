/*
 * Checks the publisher SDK's readiness signal and its level notifications, first against the
 * headless engine's in-memory recorder and then against the file writer that stores them as JSON
 * lines. The readiness tests count frames exactly, so the order of Initialise, SetReadyListener
 * and RunFrames matters in them. The file tests work in a temporary folder of their own and remove
 * it at the end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/services/PublisherEventFile.h"

namespace {

struct ReadyCount {
    int calls = 0;
    std::int64_t frame = -1;  // the frame of the first call
};

// The listener holds both arguments by reference, so they must live as long as frames are run with
// it.
void Listen(HeadlessEngine& headless, ReadyCount& count) {
    headless.engine().publisherSdk().SetReadyListener([&headless, &count] {
        // Every call is counted, but only the first sets the frame, so a repeated call shows in
        // calls without hiding when the first came.
        if (count.calls++ == 0) count.frame = headless.clock().frameCount();
    });
}

// The process id keeps test runs in parallel apart, and leftovers under the same name are removed.
// The folder itself is not created; a test that needs it beforehand must do so.
std::filesystem::path FreshFolder(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() / ("coinboard-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    return folder;
}

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    // A line that is not valid JSON makes parse throw and so fails the test; a missing file gives
    // an empty vector.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

}  // namespace

TEST(PublisherSdk, BecomesReadyOnTheFrameAfterInitialiseAndTellsTheListenerOnce) {
    HeadlessEngine headless;
    ReadyCount count;
    Listen(headless, count);
    headless.RunFrames(2);
    EXPECT_EQ(count.calls, 0) << "not ready before Initialise";

    headless.engine().publisherSdk().Initialise();  // between frames 2 and 3
    EXPECT_FALSE(headless.engine().publisherSdk().IsReady());
    // One frame would be enough to become ready; the other four would reveal a listener told more
    // than once.
    headless.RunFrames(5);
    EXPECT_EQ(count.calls, 1);
    EXPECT_EQ(count.frame, 3);
    EXPECT_TRUE(headless.engine().publisherSdk().IsReady());
}

TEST(PublisherSdk, WaitsTheBackendsDelayAndTellsALateListenerAtTheNextPass) {
    HeadlessEngine headless;
    PublisherSdk& sdk = headless.engine().publisherSdk();
    // Set before Initialise, from which the 30 frames are counted: not ready after 29, ready after
    // one more.
    sdk.SetReadyDelayFrames(30);
    sdk.Initialise();
    headless.RunFrames(29);
    EXPECT_FALSE(sdk.IsReady());
    headless.RunFrame();
    EXPECT_TRUE(sdk.IsReady());

    ReadyCount late;
    Listen(headless, late);
    headless.RunFrames(3);
    EXPECT_EQ(late.calls, 1);
    // The listener was set after frame 30, when the SDK was already ready, so it hears at frame
    // 31.
    EXPECT_EQ(late.frame, 31);
}

TEST(PublisherSdk, RecordsLevelNumbersAsSixtyFourBitValuesOfTheSameSignAndMagnitude) {
    HeadlessEngine headless;
    PublisherSdk& sdk = headless.engine().publisherSdk();
    // The 32-bit limits, held in 64 bits, would expose a lost sign or a narrowing on the way to
    // the recorder.
    const std::int64_t largest = std::numeric_limits<std::int32_t>::max();
    const std::int64_t smallest = std::numeric_limits<std::int32_t>::min();
    sdk.LevelStarted(largest);
    sdk.LevelCompleted(smallest);
    sdk.LevelFailed(-5);

    // No frame has run, so the notifications must be recorded within the calls themselves.
    const auto& events = headless.publisherRecorder().events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, PublisherEventKind::LevelStarted);
    EXPECT_EQ(events[0].levelNo, largest);
    EXPECT_EQ(events[1].kind, PublisherEventKind::LevelCompleted);
    EXPECT_EQ(events[1].levelNo, smallest);
    EXPECT_EQ(events[2].kind, PublisherEventKind::LevelFailed);
    EXPECT_EQ(events[2].levelNo, -5);
}

TEST(PublisherSdk, DropsNotificationsWithNoEventLogAndSaysSoOnce) {
    HeadlessEngine headless;
    PublisherSdk& sdk = headless.engine().publisherSdk();
    // The headless engine starts with its recorder attached, so it has to be taken off first.
    sdk.DetachEventLog(headless.publisherRecorder());
    sdk.LevelStarted(1);
    sdk.LevelStarted(2);
    EXPECT_TRUE(headless.publisherRecorder().events().empty());
    int lines = 0;
    // Only lines with this prefix count, so other log output does not disturb the result.
    for (const std::string& line : headless.log().lines()) lines += line.starts_with("publisher: no event log") ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST(PublisherEventFile, AppendsOneJsonLinePerNotificationBesideTheStore) {
    const auto folder = FreshFolder("events");
    const auto file = PublisherEventsBeside(folder / "store.db");
    EXPECT_EQ(file, folder / "events.jsonl");
    Log log(false);
    {
        // The inner scope ends the first writer before the second opens the same path, as two runs
        // of the program would.
        PublisherEventFile events(file, log);
        // A default time_point is the clock's epoch, which makes the expected time text below a
        // fixed one.
        events.Record({PublisherEventKind::LevelStarted, 3, std::chrono::system_clock::time_point{}});
    }
    PublisherEventFile reopened(file, log);  // a later run appends
    // Four thousand million is above the signed 32-bit maximum of 2,147,483,647, so a narrowed
    // number would not read back the same.
    reopened.Record({PublisherEventKind::LevelCompleted, 4'000'000'000LL, std::chrono::system_clock::now()});

    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 2u);
    // Parsed objects are compared, so key order does not matter but a missing or extra key does.
    EXPECT_EQ(lines[0], nlohmann::json::parse(
                            R"({"event":"level_started","levelNo":3,"time":"1970-01-01T00:00:00.000Z"})"));
    EXPECT_EQ(lines[1]["event"], "level_completed");
    EXPECT_EQ(lines[1]["levelNo"].get<std::int64_t>(), 4'000'000'000LL);
    EXPECT_TRUE(log.lines().empty());
    std::filesystem::remove_all(folder);
}

TEST(PublisherEventFile, ReportsAFileItCannotWriteOnceAndGoesOn) {
    const auto folder = FreshFolder("unwritable");
    std::filesystem::create_directories(folder / "events.jsonl");  // a folder where the file should be
    Log log(false);
    PublisherEventFile events(folder / "events.jsonl", log);
    events.Record({PublisherEventKind::LevelStarted, 1, std::chrono::system_clock::now()});
    events.Record({PublisherEventKind::LevelStarted, 2, std::chrono::system_clock::now()});
    // Both records fail, yet only the first may be logged, and neither may throw.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.lines()[0].starts_with("publisher: cannot append to "));
    std::filesystem::remove_all(folder);
}
