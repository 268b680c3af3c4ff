#pragma once
// Shader bodies (without the version line, which GlProgram adds), written
// in the common part of GLSL 3.30 and GLSL ES 3.00.
namespace gl_shaders {

// Lit meshes: base colour times texture, light from one direction with a
// soft wrap, sky/ground ambient, a highlight and a faint reflection of the
// sky that grow with gloss, a rim of sky light, and emissive glow.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;

// Quads already placed in world space (particles, blob shadows): a texture,
// a soft round dot or a shadow's blob, times the vertex colour.
extern const char* const kWorldQuadVertex;
extern const char* const kWorldQuadFragment;

// Screen-space quads in pixels: textured, distance-field text, rounded
// rectangles, soft glows and fills (radial and horizontal).
extern const char* const kScreenVertex;
extern const char* const kScreenFragment;

}  // namespace gl_shaders
