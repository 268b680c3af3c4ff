/*
 * Reads the current framebuffer into memory, turns the rows over into a second buffer, forces
 * every alpha to 255 and writes that buffer as a PNG.
 */
#include "platform/backends/desktop/Screenshot.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/render/gl/GlApi.h"
#include "platform/services/Log.h"

bool WriteScreenshot(const std::filesystem::path& file, math::Vec2 pixels, Log& log) {
    const int w = static_cast<int>(pixels.x);
    const int h = static_cast<int>(pixels.y);
    std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
    // Rows must come back without padding, because the copy below finds each one at a multiple of
    // w * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows start at the bottom, PNG's at the top; the picture is opaque.
    std::vector<std::uint8_t> flipped(rgba.size());
    const size_t row = static_cast<size_t>(w) * 4u;
    for (int y = 0; y < h; ++y) {
        // With h = 960, output row 0 is copied from GL row 959.
        std::copy_n(&rgba[static_cast<size_t>(h - 1 - y) * row], row, &flipped[static_cast<size_t>(y) * row]);
    }
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    if (stbi_write_png(file.string().c_str(), w, h, 4, flipped.data(), static_cast<int>(row)) == 0) {
        log.Write("desktop: cannot write the screenshot " + file.string());
        return false;
    }
    return true;
}
