// Paints the page's home-screen icons from the game's money emblem and
// writes them as PNG files into the folder it is given. Built for node by
// the page's build (see apps/web/CMakeLists.txt), which runs it:
//
//   node page-icons.js FOLDER
//
// The sizes and file names are the ones manifest.json and index.html list.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "scenes/GameLooks.h"

namespace {

struct Icon {
    const char* file;
    int pixels;      // the icon is square
    int coinPixels;  // the emblem's diameter, centred
    bool opaque;     // on the page's black, else on a clear ground

    // An opaque icon is kept without an alpha channel: a smaller file.
    int channels() const { return opaque ? 3 : 4; }
};

constexpr Icon kIcons[] = {
    {"icon-192.png", 192, 180, false},
    {"icon-512.png", 512, 480, false},
    // A launcher may cut a maskable icon to any shape that holds the centred
    // circle of 40% of its width in radius: the emblem stays inside it.
    {"icon-maskable-512.png", 512, 384, true},
    // A phone's home screen shows a touch icon's clear parts black anyway.
    {"apple-touch-icon-180.png", 180, 144, true},
};

// The emblem is painted at twice the size and each 2 x 2 block averaged,
// which smooths the edges its painter leaves hard.
constexpr int kSamples = 2;

// RGB or RGBA rows (see Icon::channels) from the top, as PNG keeps them: the
// emblem inside a smooth circle over `opaque`'s ground.
std::vector<std::uint8_t> PaintIcon(const Icon& icon) {
    const TexturePtr face = GameLooks::PaintMoneyFace(icon.coinPixels * kSamples);
    const std::vector<std::uint8_t>& texels = face->rgba();
    const int margin = (icon.pixels - icon.coinPixels) / 2;
    const float radius = static_cast<float>(icon.coinPixels) * 0.5f;
    const std::size_t channels = static_cast<std::size_t>(icon.channels());
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(icon.pixels * icon.pixels) * channels, 0);
    for (int y = 0; y < icon.coinPixels; ++y) {
        for (int x = 0; x < icon.coinPixels; ++x) {
            float colour[3] = {0.0f, 0.0f, 0.0f};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Texture rows run from the bottom up.
                    const int row = (icon.coinPixels - 1 - y) * kSamples + sy;
                    const std::size_t at = (static_cast<std::size_t>(row) * static_cast<std::size_t>(face->width()) +
                                            static_cast<std::size_t>(x * kSamples + sx)) * 4u;
                    for (int c = 0; c < 3; ++c) colour[c] += static_cast<float>(texels[at + static_cast<std::size_t>(c)]);
                }
            }
            const float dx = static_cast<float>(x) + 0.5f - radius;
            const float dy = static_cast<float>(y) + 0.5f - radius;
            const float cover = std::clamp(radius + 0.5f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            std::uint8_t* out = &pixels[(static_cast<std::size_t>(y + margin) * static_cast<std::size_t>(icon.pixels) +
                                         static_cast<std::size_t>(x + margin)) * channels];
            for (int c = 0; c < 3; ++c) {
                const float mean = colour[c] / (kSamples * kSamples);
                // Over black the covered share of the colour shows; over clear ground the colour keeps its value.
                out[c] = static_cast<std::uint8_t>(std::lround(icon.opaque ? mean * cover : mean));
            }
            if (!icon.opaque) out[3] = static_cast<std::uint8_t>(std::lround(255.0f * cover));
        }
    }
    return pixels;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: page-icons FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const Icon& icon : kIcons) {
        const std::string file = folder + "/" + icon.file;
        const std::vector<std::uint8_t> pixels = PaintIcon(icon);
        if (stbi_write_png(file.c_str(), icon.pixels, icon.pixels, icon.channels(), pixels.data(),
                           icon.pixels * icon.channels()) == 0) {
            std::fprintf(stderr, "page-icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
