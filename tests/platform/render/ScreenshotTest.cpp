#include <gtest/gtest.h>
#include <stb_image.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (!folder.empty() && fs::exists(fs::path(folder) / program)) return true;
    }
    return false;
}

struct ProgramRun {
    int exitStatus = -1;  // the program's own, not xvfb-run's
    std::vector<std::string> stderrLines;
};

// Runs the program with `arguments` under Xvfb. Its status is written by a
// small script inside the server's session, since xvfb-run's own status
// also reports failures of its clean-up.
ProgramRun RunUnderXvfb(const std::string& program, const std::string& arguments, const fs::path& folder) {
    const fs::path script = folder / "run.sh";
    const fs::path errors = folder / "stderr.txt";
    const fs::path status = folder / "status.txt";
    fs::remove(status);
    std::ofstream(script) << "'" << program << "' " << arguments << " > /dev/null 2> '" << errors.string() << "'\n"
                          << "echo $? > '" << status.string() << "'\n";
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x1024x24' sh '" +
                                script.string() + "' > /dev/null 2>&1";
    std::system(command.c_str());
    ProgramRun run;
    std::ifstream(status) >> run.exitStatus;
    std::ifstream in(errors);
    for (std::string line; std::getline(in, line);) run.stderrLines.push_back(line);
    return run;
}

}  // namespace

// The real front end in a virtual X server with Mesa's software GL: after
// the intro has faded (5.5 s) and the game scene has loaded, the board must
// be on screen at the window's size.
TEST(Screenshot, TheWindowDrawsTheDemoBoardAtPortraitSize) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb): the window is not checked";
    const fs::path folder = fs::temp_directory_path() / ("coinboard-shot-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path shot = folder / "shot.png";
    // Leaks inside the X, D-Bus and GL driver libraries are not ours (the
    // runner turns leak checks off); our code's leaks are checked by the
    // headless tests.
    const ProgramRun run = RunUnderXvfb(COINBOARD_BINARY,
                                        "--frames 420 --screenshot '" + shot.string() + "' --store '" +
                                            (folder / "store.db").string() + "'",
                                        folder);
    ASSERT_EQ(run.exitStatus, 0) << (run.stderrLines.empty() ? "" : run.stderrLines.front());

    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << shot;
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);
    std::set<int> colours;
    std::map<int, int> counts;
    for (int i = 0; i < width * height; ++i) {
        const stbi_uc* p = pixels + i * 3;
        const int colour = (p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3);
        colours.insert(colour);
        ++counts[colour];
    }
    stbi_image_free(pixels);
    int largest = 0;
    for (const auto& [colour, count] : counts) largest = std::max(largest, count);
    EXPECT_GT(colours.size(), 200u) << "a lit, shaded scene, not a blank or flat window";
    EXPECT_LT(largest, width * height / 3) << "no one colour covers a third of the picture";
    EXPECT_TRUE(fs::exists(folder / "store.db")) << "the store is saved when the window closes";
    fs::remove_all(folder);
}

// Each program that writes pictures, given a target it cannot write: a full
// device (the open succeeds, the write fails) and a path under a plain file
// (the open fails). Both fail for root as well. It must exit with status 1
// and one line on stderr naming the target, not report success or crash.
TEST(Screenshot, AnUnwritableTargetFailsWithOneLineNamingIt) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is missing (Debian package xvfb): the window is not checked";
    const fs::path folder = fs::temp_directory_path() / ("coinboard-unwritable-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path plainFile = folder / "plain-file";
    std::ofstream(plainFile) << "not a folder";
    struct Case {
        const char* program;
        std::string options;  // the target follows
    };
    const Case programs[] = {
        {COINBOARD_BINARY, "--store '" + (folder / "store.db").string() + "' --frames 1 --screenshot"},
        {LEVEL_PREVIEW_BINARY, "--level 1 --png"},
        {SCREENSHOTS_BINARY, "--out"},
    };
    for (const Case& c : programs) {
        for (const fs::path& target : {fs::path("/dev/full"), plainFile / "shot.png"}) {
            SCOPED_TRACE(std::string(c.program) + " " + c.options + " " + target.string());
            const ProgramRun run = RunUnderXvfb(c.program, c.options + " '" + target.string() + "'", folder);
            EXPECT_EQ(run.exitStatus, 1) << "a failure, not a crash";
            const auto namesTarget = [&](const std::string& line) {
                return line.find(target.string()) != std::string::npos && line.find("cannot") != std::string::npos;
            };
            EXPECT_EQ(std::count_if(run.stderrLines.begin(), run.stderrLines.end(), namesTarget), 1)
                << "stderr:\n" << [&] {
                       std::string all;
                       for (const std::string& line : run.stderrLines) all += line + "\n";
                       return all;
                   }();
        }
    }
    fs::remove_all(folder);
}
