#include <gtest/gtest.h>

#include <string>

#include "platform/render/gl/GlMultisampling.h"

namespace {

struct RendererCase {
    const char* renderer;  // as the driver or the browser names itself
    int samples;
};

// Renderer strings as Mesa, browsers and GPU drivers report them.
const RendererCase kRenderers[] = {
    {"llvmpipe (LLVM 15.0.6, 256 bits)", 0},
    {"softpipe", 0},
    {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", 0},
    {"Google SwiftShader", 0},
    {"Apple Software Renderer", 0},
    {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 4},
    {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", 4},
    {"Adreno (TM) 640", 4},
    {"Mali-G78", 4},
    {"ANGLE (Apple, ANGLE Metal Renderer: Apple M1, Unspecified Version)", 4},
    {"", 4},  // an unnamed renderer is taken for a GPU
};

}  // namespace

TEST(Multisampling, SoftwareRasterisersDrawWithoutSamplesAndGpusWithFour) {
    for (const RendererCase& c : kRenderers) {
        EXPECT_EQ(gl::SamplesFor(c.renderer), c.samples) << c.renderer;
    }
}
