/*
 * Picks the sample count by searching the GL renderer's name for known software rasterisers.
 */
#include "platform/render/gl/GlMultisampling.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "platform/render/gl/GlApi.h"

namespace gl {

int SamplesFor(std::string_view renderer) {
    std::string lower(renderer);
    // Lower case on both sides lets the search match whatever the driver's spelling.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 4> kSoftware = {"llvmpipe", "softpipe", "swiftshader", "software"};
    const bool software = std::any_of(kSoftware.begin(), kSoftware.end(),
                                      [&lower](std::string_view name) { return lower.find(name) != std::string::npos; });
    return software ? 0 : kGpuSamples;
}

int SamplesForCurrentContext() {
    // glGetString returns null on failure, and a string_view must not be built from null.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return SamplesFor(renderer != nullptr ? renderer : "");
}

}  // namespace gl
