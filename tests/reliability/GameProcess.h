#pragma once
// One run of a program whose standard output is read line by line through
// a pipe and whose standard error goes to a file, for the reliability
// harnesses that start, watch and kill the real game.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class GameProcess {
public:
    using Clock = std::chrono::steady_clock;

    // Starts `program` with `arguments`; its standard error goes to `errors`.
    GameProcess(const std::string& program, const std::vector<std::string>& arguments,
                const std::filesystem::path& errors);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool IsStarted() const { return _pid > 0; }

    // Hands each complete line to `onLine` until `deadline`, until `onLine`
    // returns false, or until the output ends. True while the output goes on.
    bool ReadUntil(Clock::time_point deadline, const std::function<bool(const std::string&)>& onLine);
    // Kills the program with SIGKILL, hands every line it wrote before it
    // died to `onLine`, and gives its wait status.
    int Kill(const std::function<bool(const std::string&)>& onLine);
    // Reads to the end of the output and gives the wait status.
    int Wait(const std::function<bool(const std::string&)>& onLine);

private:
    bool ReadSome();
    int Reap();

    pid_t _pid = -1;
    int _out = -1;
    std::string _partial;
    std::vector<std::string> _lines;  // read, not yet handed out
};
