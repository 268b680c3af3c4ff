#pragma once
// The GL entry points the renderer uses: OpenGL 3.3 core on the desktop
// (through libepoxy), OpenGL ES 3.0 (WebGL2) in the browser. Only calls
// and enums that ES 3.0 has are used, so both builds draw the same way.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace gl {

// Put before every shader body: GLSL 3.30 on the desktop, ES 3.00 in the
// browser. The bodies use only what both have.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderHeader = "#version 300 es\nprecision highp float;\n";
#else
inline constexpr const char* kShaderHeader = "#version 330 core\nprecision highp float;\n";
#endif

}  // namespace gl
