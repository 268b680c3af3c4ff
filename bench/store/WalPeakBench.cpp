// The peak size of the store's write-ahead log through an hour of headless
// autoplay, which runs frames as fast as it can (an hour in a few seconds,
// some ten thousand saves a second). The log grows a page at a time, so a
// look every 100 us misses at most a few pages of the peak.
// Usage: wal_peak <coinboard> <store file>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

extern char** environ;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: wal_peak <coinboard> <store file>\n");
        return 64;
    }
    std::string game = argv[1], store = argv[2];
    const std::string log = store + "-wal";
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(store + suffix);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string headless = "--headless", autoplay = "--autoplay", seconds = "--seconds", hour = "3600",
                storeFlag = "--store";
    char* args[] = {game.data(), headless.data(), autoplay.data(), seconds.data(), hour.data(),
                    storeFlag.data(), store.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, game.c_str(), &actions, nullptr, args, environ) != 0) return 1;
    posix_spawn_file_actions_destroy(&actions);

    long long peak = 0;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        struct stat info {};
        if (stat(log.c_str(), &info) == 0) peak = std::max<long long>(peak, info.st_size);
        usleep(100);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the game ended with wait status %d\n", status);
        return 1;
    }
    std::printf("figure wal_peak_kb_hour %lld kB\n", peak / 1024);
    return 0;
}
