/*
 * Reads the framebuffer back, flips it, makes it opaque and encodes it as PNG in memory before
 * writing it out. The file is opened only once encoding has succeeded, so a failed encoding leaves
 * an existing file untouched.
 */
#include "platform/backends/desktop/Screenshot.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/render/gl/GlApi.h"
#include "platform/services/Log.h"

namespace {

// The PNG writer's output callback: `context` is the vector passed along with it. It appends, so
// output arriving in several pieces still joins up in order.
void AppendBytes(void* context, void* data, int size) {
    auto& bytes = *static_cast<std::vector<std::uint8_t>*>(context);
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), first, first + size);
}

// Writes every byte or says why not. Each step is checked: on a full disk
// the open succeeds and only the write or the close fails.
std::string WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) return std::strerror(errno);
    // The flush pushes buffered bytes out now, so that a write error shows up before the close.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
    // Saved at once, because fclose may change errno. The file is closed even after a failed
    // write.
    const int writeError = errno;
    const bool closed = std::fclose(out) == 0;
    if (!written) return std::strerror(writeError);
    if (!closed) return std::strerror(errno);
    return {};
}

}  // namespace

bool WriteScreenshot(const std::filesystem::path& file, math::Vec2 pixels, Log& log) {
    const int w = static_cast<int>(pixels.x);
    const int h = static_cast<int>(pixels.y);
    std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
    // No padding between rows, so each takes exactly w * 4 bytes, as the buffer size and the row
    // copy assume.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows start at the bottom, PNG's at the top; the picture is opaque.
    std::vector<std::uint8_t> flipped(rgba.size());
    const size_t row = static_cast<size_t>(w) * 4u;
    for (int y = 0; y < h; ++y) {
        // With 960 rows, output row 0 comes from row 959.
        std::copy_n(&rgba[static_cast<size_t>(h - 1 - y) * row], row, &flipped[static_cast<size_t>(y) * row]);
    }
    // Alpha is every fourth byte, starting at index 3.
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    std::vector<std::uint8_t> png;
    if (stbi_write_png_to_func(&AppendBytes, &png, w, h, 4, flipped.data(), static_cast<int>(row)) == 0) {
        log.Write("desktop: cannot encode the screenshot " + file.string());
        return false;
    }
    if (const std::string fault = WriteFile(file, png); !fault.empty()) {
        log.Write("desktop: cannot write the screenshot " + file.string() + ": " + fault);
        return false;
    }
    return true;
}
