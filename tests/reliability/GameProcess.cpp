/*
 * Spawns a program with its standard output on a pipe and hands its lines to a callback. ReadSome
 * collects bytes in _partial and moves whole lines to _lines, from which ReadUntil serves them.
 * Kill and Wait read to the end of the output and then reap the process, which sets _pid to -1 so
 * the destructor does not signal or await it again.
 */
#include "tests/reliability/GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

GameProcess::GameProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& errors) {
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the program; the copy made by dup2 on its standard
    // output does not carry the flag and stays open.
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of `words`, which must stay unchanged until the spawn.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    if (posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, read would never report the end of the output.
    close(fds[1]);
    _out = fds[0];
}

GameProcess::~GameProcess() {
    if (_pid > 0) {
        kill(_pid, SIGKILL);
        Reap();
    }
    if (_out >= 0) close(_out);
}

bool GameProcess::ReadSome() {
    char buffer[65536];
    const ssize_t got = read(_out, buffer, sizeof buffer);
    if (got <= 0) return false;
    _partial.append(buffer, static_cast<std::size_t>(got));
    std::size_t start = 0;
    for (std::size_t end; (end = _partial.find('\n', start)) != std::string::npos; start = end + 1) {
        _lines.push_back(_partial.substr(start, end - start));
    }
    _partial.erase(0, start);
    return true;
}

bool GameProcess::ReadUntil(Clock::time_point deadline, const std::function<bool(const std::string&)>& onLine) {
    if (_out < 0) return false;
    while (true) {
        for (std::size_t i = 0; i < _lines.size(); ++i) {
            if (!onLine(_lines[i])) {
                // Drops the lines up to and including the refused one; later ones wait for the
                // next call.
                _lines.erase(_lines.begin(), _lines.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                return true;
            }
        }
        _lines.clear();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return true;
        pollfd ready{_out, POLLIN, 0};
        // On a timeout or an interrupted wait the loop goes round and checks the deadline again.
        if (poll(&ready, 1, static_cast<int>(left)) <= 0) continue;
        if (!ReadSome()) return false;
    }
}

int GameProcess::Kill(const std::function<bool(const std::string&)>& onLine) {
    // Lines already in the pipe outlive the process, so Wait can still deliver them.
    if (_pid > 0) kill(_pid, SIGKILL);
    return Wait(onLine);
}

int GameProcess::Wait(const std::function<bool(const std::string&)>& onLine) {
    const auto noDeadline = Clock::now() + std::chrono::hours(1);
    while (ReadUntil(noDeadline, [&](const std::string& line) {
        // The callback's answer is ignored here, as the output must be read to its end.
        onLine(line);
        return true;
    })) {
    }
    return Reap();
}

int GameProcess::Reap() {
    int status = 0;
    if (_pid > 0) waitpid(_pid, &status, 0);
    _pid = -1;
    return status;
}
