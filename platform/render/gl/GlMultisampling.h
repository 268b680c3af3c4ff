#pragma once
// How many samples per pixel a frame is drawn with, chosen by what draws it.
// A GPU resolves 4 samples at almost no cost. A software rasteriser (Mesa's
// llvmpipe and softpipe, SwiftShader in the browser) pays for every sample:
// 4 cost about half of a phone-sized frame, and llvmpipe offers no 2 (it
// rounds 2 up to 4), so there the frame is drawn with none. Its edges stay
// soft where the shaders draw them: the UI's rounded shapes, text, glows,
// shadows and particles fade out over a pixel by themselves; only the
// outlines of meshes show their steps.
#include <string_view>

namespace gl {

inline constexpr int kGpuSamples = 4;

// kGpuSamples, or 0 when `renderer` (GL_RENDERER, or a browser's unmasked
// WebGL renderer) names a software rasteriser.
int SamplesFor(std::string_view renderer);
// SamplesFor the renderer of the current GL context.
int SamplesForCurrentContext();

}  // namespace gl
