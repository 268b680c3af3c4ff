// The store's promise, proven rather than asserted: a writer process saves
// a rising counter and acknowledges each save after Save() returns; the test
// kills it with SIGKILL at random moments (while it opens the file, between
// saves, inside a save, during a checkpoint) and checks the file after each
// kill: it opens clean and holds the last acknowledged save or the one after
// it, whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "platform/services/Log.h"
#include "platform/store/FileStore.h"
#include "platform/store/KeyValueStore.h"
#include "StoreWriterKeys.h"
#include "TempDir.h"

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// One run of the store writer, its standard output read through a pipe.
class WriterProcess {
public:
    explicit WriterProcess(const fs::path& file) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        std::string program = STORE_WRITER_PATH;
        std::string path = file.string();
        char* argv[] = {program.data(), path.data(), nullptr};
        if (posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv, environ) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        _out = fds[0];
    }
    ~WriterProcess() {
        if (_pid > 0) Kill();
        if (_out >= 0) close(_out);
    }
    WriterProcess(const WriterProcess&) = delete;
    WriterProcess& operator=(const WriterProcess&) = delete;

    bool IsRunning() const { return _pid > 0; }

    // Reads acknowledgements until `deadline`, or until the first one when
    // `untilFirst` is set. False when the output ended (the writer stopped).
    bool ReadUntil(Clock::time_point deadline, bool untilFirst = false) {
        const int acksBefore = acks;
        while (!(untilFirst && acks > acksBefore)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left < 0) return true;
            pollfd ready{_out, POLLIN, 0};
            if (poll(&ready, 1, static_cast<int>(left)) <= 0) continue;
            if (!ReadSome()) return false;
        }
        return true;
    }

    // Kills the writer and reads what it printed before it died. Gives its
    // wait status.
    int Kill() {
        kill(_pid, SIGKILL);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
        while (ReadSome()) {
        }
        return status;
    }

    int lastAck = 0;  // highest acknowledged counter
    int acks = 0;     // acknowledgements read
    std::string fault;  // an acknowledgement out of order, if any

private:
    bool ReadSome() {
        char buffer[4096];
        const ssize_t got = read(_out, buffer, sizeof buffer);
        if (got <= 0) return false;
        _partial.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t end; (end = _partial.find('\n')) != std::string::npos; _partial.erase(0, end + 1)) {
            int counter = 0;
            if (std::sscanf(_partial.c_str(), "ack %d", &counter) != 1 || counter <= lastAck) {
                fault = "unexpected line after ack " + std::to_string(lastAck) + ": " + _partial.substr(0, end);
            }
            lastAck = counter;
            ++acks;
        }
        return true;
    }

    pid_t _pid = -1;
    int _out = -1;
    std::string _partial;
};

TEST(StoreDurability, AcknowledgedSavesSurviveKill9AndTheFileOpensClean) {
    constexpr int kKills = 250;
    TempDir dir;
    const fs::path file = dir.path() / "store.db";
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // A quarter of the kills land while the writer starts and opens the
    // file (recovering the log the previous kill left); half land within a
    // few saves; the last quarter after enough saves that the log has filled
    // and checkpoints run, or the writer closes and reopens its store.
    std::uniform_int_distribution<int> startupMicros(0, 30000);
    std::uniform_int_distribution<int> shortMicros(0, 15000);
    std::uniform_int_distribution<int> longMicros(30000, 200000);

    int lastAck = 0, acks = 0, savedNotAcknowledged = 0;
    for (int kill = 1; kill <= kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        WriterProcess writer(file);
        ASSERT_TRUE(writer.IsRunning());
        writer.lastAck = lastAck;
        bool running = true;
        const auto in = [](int micros) { return Clock::now() + std::chrono::microseconds(micros); };
        switch (random() % 4) {
            case 0:
                running = writer.ReadUntil(in(startupMicros(random)));
                break;
            case 1:
            case 2:
                running = writer.ReadUntil(in(20'000'000), /*untilFirst=*/true) &&
                          writer.ReadUntil(in(shortMicros(random)));
                break;
            default:
                running = writer.ReadUntil(in(20'000'000), /*untilFirst=*/true) &&
                          writer.ReadUntil(in(longMicros(random)));
                break;
        }
        const int status = writer.Kill();
        ASSERT_TRUE(running && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, wait status " << status;
        ASSERT_EQ(writer.fault, "");
        lastAck = writer.lastAck;
        acks += writer.acks;

        Log log(false);
        StoreOpening opening = OpenFileBackend(file, log);
        ASSERT_EQ(opening.outcome, StoreOpenOutcome::Opened) << (log.lines().empty() ? "" : log.lines()[0]);
        ASSERT_TRUE(log.lines().empty()) << log.lines()[0];
        KeyValueStore store(std::move(opening.backend));
        const int counter = store.GetInt(writer::kCounter);
        ASSERT_GE(counter, lastAck) << "an acknowledged save was lost";
        ASSERT_LE(counter, lastAck + 1);
        ASSERT_EQ(writer::CheckWhole(store), "") << "counter " << counter;
        if (counter == lastAck + 1) ++savedNotAcknowledged;
        // The next writer goes on from the save the store holds, acknowledged
        // or not: a save it makes and is killed in before acknowledging may
        // then be lastAck + 2.
        lastAck = counter;
    }

    // Without enough saves between kills the test would prove little.
    EXPECT_GT(acks, 10 * kKills);
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
    }
    std::printf("%d kills, %d acknowledged saves, %d kills after a save returned and before its ack\n", kKills, acks,
                savedNotAcknowledged);
}

}  // namespace
