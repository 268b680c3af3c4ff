#pragma once
// Quads in screen pixels (origin bottom-left), batched while they share a
// texture: solid and gradient rectangles with rounded corners, sprites,
// fills, soft glows and distance-field text. Blending is the caller's
// (straight alpha); depth testing must be off, except behind a drawn scene
// (BeginBehind).
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlTextureCache.h"

struct ScreenQuad {
    enum class Mode { Textured = 0, Text = 1, RoundedRect = 2, Glow = 3, RadialFill = 4, HorizontalFill = 5 };

    math::Vec2 center{0.0f};
    math::Vec2 size{0.0f};
    float rotation = 0.0f;        // radians, counter-clockwise about the centre
    math::Vec2 uvMin{0.0f};
    math::Vec2 uvMax{1.0f};
    math::Vec4 colorTop{1.0f};    // a vertical gradient when the two differ
    math::Vec4 colorBottom{1.0f};
    Mode mode = Mode::Textured;
    float cornerRadius = 0.0f;    // pixels; rounded rectangles, sprites and fills
    float fillAmount = 1.0f;      // fills: the share shown
};

// How a line of text looks: its em size, colours and an optional outline
// and drop shadow, both in pixels.
struct TextStyle {
    float pixelHeight = 32.0f;
    math::Vec4 colorTop{1.0f};
    math::Vec4 colorBottom{1.0f};
    float outline = 0.0f;
    math::Vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    math::Vec2 shadowOffset{0.0f};
    math::Vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
};

class GlScreenBatch {
public:
    GlScreenBatch(GlTextureCache& textures, Log& log);
    ~GlScreenBatch();
    GlScreenBatch(const GlScreenBatch&) = delete;
    GlScreenBatch& operator=(const GlScreenBatch&) = delete;

    void Begin(math::Vec2 screenPixels);
    // For a backdrop drawn after the opaque meshes: its quads lie on the far
    // plane, so with the depth test on (less or equal) and depth writes off
    // they fill only the pixels that nothing covers.
    void BeginBehind(math::Vec2 screenPixels);
    // Null texture: white, so the quad shows its colours.
    void Add(const ScreenQuad& quad, const TexturePtr& texture = nullptr);
    // With a GL texture the caller owns (a picture drawn off screen).
    void Add(const ScreenQuad& quad, GLuint glTexture);
    // One line whose baseline starts at `pen`; alpha multiplies every colour.
    void AddText(const FontAtlas& font, std::string_view utf8, math::Vec2 pen, const TextStyle& style, float alpha = 1.0f);
    // Draws what is batched.
    void Flush();

private:
    struct Vertex {
        math::Vec2 position;
        math::Vec2 uv;
        math::Vec4 color;
        math::Vec4 shape;
        math::Vec4 params;
    };
    void Start(math::Vec2 screenPixels, float clipDepth);
    void AddGlyphs(const FontAtlas& font, std::string_view utf8, math::Vec2 pen, float pixelHeight,
                   math::Vec4 top, math::Vec4 bottom, float edge, float softness);

    GlTextureCache& _textures;
    GlProgram _program;
    GLint _screen, _depth, _texture;
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    GLuint _boundTexture = 0;
    std::vector<Vertex> _vertices;
};
