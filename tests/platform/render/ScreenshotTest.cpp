#include <gtest/gtest.h>
#include <stb_image.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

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
    // Leaks inside the X, D-Bus and GL driver libraries are not ours; our
    // code's leaks are checked by the headless tests.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x1024x24' '" COINBOARD_BINARY
                                "' --frames 420 --screenshot '" + shot.string() + "' --store '" +
                                (folder / "store.db").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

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
