// Saving one changed int: our SQLite store against the plain way of keeping
// a game's save (rewrite the whole file, flush it, rename it over the old
// one), both with the same 40 keys, measured in the same run, interleaved.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/Log.h"
#include "platform/store/FileStore.h"
#include "platform/store/KeyValueStore.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// 20 rounds give 5000 samples of our store and 200 of the rewrite.
constexpr int kRounds = 20;
constexpr int kOursPerRound = 250;
constexpr int kRewritesPerRound = 10;

// The keys of a typical save: counters, settings, a few names.
void FillSave(KeyValueStore& store) {
    // RewriteStore writes the same keys and values from its own copy of these formulas, so a
    // change here must be made there as well, or the two saves differ in size.
    for (int i = 0; i < 20; ++i) store.SetInt("int key " + std::to_string(i), i * 37);
    for (int i = 0; i < 10; ++i) store.SetFloat("float key " + std::to_string(i), static_cast<float>(i) * 0.25f);
    for (int i = 0; i < 10; ++i) {
        store.SetString("string key " + std::to_string(i), "value number " + std::to_string(i));
    }
}

// The peer: the whole save as text, written to a new file that is flushed
// and renamed over the old one.
class RewriteStore {
public:
    // The new file lies beside the old one (save.txt.new next to save.txt), which keeps the rename
    // within one file system. The path is built from _file because the parameter has already been
    // moved from.
    explicit RewriteStore(fs::path file) : _file(std::move(file)), _temporary(_file.string() + ".new") {
        for (int i = 0; i < 20; ++i) _ints.push_back(i * 37);
    }

    void SetCoins(int value) { _ints[0] = value; }

    bool Save() {
        std::string text;
        // Each line is key, type letter and value, parted by tabs; for i = 3 the value is 111.
        for (int i = 0; i < 20; ++i) text += "int key " + std::to_string(i) + "\ti\t" + std::to_string(_ints[i]) + "\n";
        for (int i = 0; i < 10; ++i) {
            text += "float key " + std::to_string(i) + "\tf\t" + std::to_string(static_cast<float>(i) * 0.25f) + "\n";
        }
        for (int i = 0; i < 10; ++i) {
            text += "string key " + std::to_string(i) + "\ts\tvalue number " + std::to_string(i) + "\n";
        }
        const int fd = ::open(_temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        // A short write counts as a failure, since a cut-off text must not replace the old save.
        const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        // The flush comes before the rename, so the final name does not point at data that has not
        // been flushed yet.
        const bool flushed = ::fsync(fd) == 0;
        ::close(fd);
        // The rename runs only if both earlier steps succeeded; otherwise the old file stays as it
        // was.
        return written && flushed && ::rename(_temporary.c_str(), _file.c_str()) == 0;
    }

private:
    // Must stay declared before _temporary, whose initializer reads it.
    fs::path _file;
    fs::path _temporary;
    std::vector<int> _ints;
};

double Percentile(std::vector<double> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    return samples[static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1))];
}

template <typename Step>
double MicrosOf(Step&& step) {
    const auto start = Clock::now();
    // A failed save ends the program, so its time never enters the samples.
    if (!step()) {
        std::fprintf(stderr, "bench_store: a save failed\n");
        std::exit(1);
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

}  // namespace

int main() {
    // mkdtemp replaces the six X characters in place, so the string must be writable and is read
    // as the directory only afterwards.
    std::string pattern = (fs::temp_directory_path() / "coinboard-bench-store-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const fs::path dir = pattern;

    std::vector<double> ours, rewrites;
    {
        // Declared before the store that uses it, so it is destroyed after it; the enclosing block
        // ends both before the directory is removed.
        Log log;
        auto store = OpenFileStore(dir / "store.db", log);
        FillSave(*store);
        store->Save();
        RewriteStore rewrite(dir / "save.txt");
        rewrite.Save();

        // Both sides draw from one rising counter, so each save has a changed value: ours gets 1
        // to 250, the rewrite 251 to 260, then ours goes on at 261.
        int coins = 0;
        for (int round = 0; round < kRounds; ++round) {
            for (int i = 0; i < kOursPerRound; ++i) {
                ours.push_back(MicrosOf([&] {
                    store->SetInt("int key 0", ++coins);
                    return store->Save();
                }));
            }
            for (int i = 0; i < kRewritesPerRound; ++i) {
                rewrites.push_back(MicrosOf([&] {
                    rewrite.SetCoins(++coins);
                    return rewrite.Save();
                }));
            }
        }
    }
    // With an error code, a failed clean-up does not throw and the figures are still printed.
    std::error_code ignored;
    fs::remove_all(dir, ignored);

    const double ourMedian = Percentile(ours, 0.5);
    const double rewriteMedian = Percentile(rewrites, 0.5);
    std::printf("%zu saves of ours, %zu rewrites\n", ours.size(), rewrites.size());
    std::printf("figure store_save_us %.2f us\n", ourMedian);
    std::printf("figure store_save_p99_us %.2f us\n", Percentile(ours, 0.99));
    std::printf("figure store_rewrite_save_us %.2f us\n", rewriteMedian);
    std::printf("figure store_save_vs_rewrite_ratio %.4f ratio\n", ourMedian / rewriteMedian);
}
