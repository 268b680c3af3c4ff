/*
 * Collects screen-space quads and glyphs as plain triangles and draws them in as few calls as
 * their textures allow. Begin() or BeginBehind() makes the program current and empties the batch;
 * Add() and AddText() append vertices, and Flush() uploads and draws them. A change of texture
 * flushes by itself, which keeps the drawing order, but the caller must flush the last run. Shapes
 * and text share one vertex format and one shader, told apart by the mode stored in each vertex.
 */
#include "platform/render/gl/GlScreenBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/gl/GlShaders.h"

GlScreenBatch::GlScreenBatch(GlTextureCache& textures, Log& log)
    : _textures(textures), _program("screen", gl_shaders::kScreenVertex, gl_shaders::kScreenFragment, log) {
    _screen = _program.Uniform("uScreen");
    _depth = _program.Uniform("uDepth");
    _texture = _program.Uniform("uTexture");
    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    // The vertex array records the buffer bound at the time of each glVertexAttribPointer call, so
    // the buffer must be bound before the loop. Attributes 0 to 4 must match the layout locations
    // in the shader.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    const GLint sizes[5] = {2, 2, 4, 4, 4};
    const size_t offsets[5] = {offsetof(Vertex, position), offsetof(Vertex, uv), offsetof(Vertex, color),
                               offsetof(Vertex, shape), offsetof(Vertex, params)};
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsets[i]));
    }
    glBindVertexArray(0);
}

GlScreenBatch::~GlScreenBatch() {
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void GlScreenBatch::Begin(math::Vec2 screenPixels) { Start(screenPixels, 0.0f); }

void GlScreenBatch::BeginBehind(math::Vec2 screenPixels) { Start(screenPixels, 1.0f); }

void GlScreenBatch::Start(math::Vec2 screenPixels, float clipDepth) {
    // glUniform calls act on the current program, so Use() comes first. Flush() doesn't select the
    // program again: using another one between here and Flush() would draw the batch with the
    // wrong shader.
    _program.Use();
    glUniform2f(_screen, screenPixels.x, screenPixels.y);
    glUniform1f(_depth, clipDepth);
    glUniform1i(_texture, 0);
    // Vertices not flushed since the last start are dropped here.
    _vertices.clear();
    _boundTexture = 0;
}

void GlScreenBatch::Add(const ScreenQuad& quad, const TexturePtr& texture) { Add(quad, _textures.Get(texture)); }

void GlScreenBatch::Add(const ScreenQuad& quad, GLuint name) {
    // The waiting vertices belong to the old texture, so they must be drawn before the name
    // changes.
    if (name != _boundTexture) {
        Flush();
        _boundTexture = name;
    }
    const math::Vec2 half = quad.size * 0.5f;
    const float c = std::cos(quad.rotation);
    const float s = std::sin(quad.rotation);
    const math::Vec2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    const math::Vec2 uv[4] = {quad.uvMin, {quad.uvMax.x, quad.uvMin.y}, quad.uvMax, {quad.uvMin.x, quad.uvMax.y}};
    const math::Vec4 params{quad.cornerRadius, static_cast<float>(quad.mode), quad.fillAmount, 0.0f};
    Vertex corners[4];
    for (int i = 0; i < 4; ++i) {
        const math::Vec2 p = local[i];
        // Turns the corner about the quad's centre, counterclockwise in radians: at a quarter turn
        // (1, 0) becomes (0, 1).
        corners[i].position = quad.center + math::Vec2{p.x * c - p.y * s, p.x * s + p.y * c};
        corners[i].uv = uv[i];
        corners[i].color = p.y > 0.0f ? quad.colorTop : quad.colorBottom;
        // The unrotated offset and the half size travel along, so the shape can be worked out in
        // the quad's own axes however it is turned.
        corners[i].shape = {p, half};
        corners[i].params = params;
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2; six vertices per quad, as
    // there is no index buffer.
    for (int i : {0, 1, 2, 0, 2, 3}) _vertices.push_back(corners[i]);
}

void GlScreenBatch::AddText(const FontAtlas& font, std::string_view utf8, math::Vec2 pen, const TextStyle& style,
                            float alpha) {
    if (!font.IsLoaded()) return;
    const math::Vec4 fade{1.0f, 1.0f, 1.0f, alpha};
    // The distance field covers `spread` bake pixels either side of the edge
    // over 0.5 of its range; an outline of n screen pixels lowers the edge.
    const float bakePixelsPerScreenPixel = font.bakeSize() / style.pixelHeight;
    // With spread 8, bake size 64 and text 32 pixels high, a rim of 2 pixels is 4 bake pixels,
    // giving 0.5 - 0.5 * 4 / 8 = 0.25. pixelHeight is a divisor and must not be zero.
    auto edgeFor = [&](float grow) { return 0.5f - 0.5f * grow * bakePixelsPerScreenPixel / font.spread(); };
    // Shadow, outline and face are laid down back to front. The shadow uses the outline's edge, so
    // it is as wide as the rimmed text.
    if (style.shadowColor.a > 0.0f) {
        AddGlyphs(font, utf8, pen + style.shadowOffset, style.pixelHeight, style.shadowColor * fade,
                  style.shadowColor * fade, edgeFor(style.outline), 0.08f);
    }
    if (style.outline > 0.0f) {
        AddGlyphs(font, utf8, pen, style.pixelHeight, style.outlineColor * fade, style.outlineColor * fade,
                  edgeFor(style.outline), 0.0f);
    }
    AddGlyphs(font, utf8, pen, style.pixelHeight, style.colorTop * fade, style.colorBottom * fade, 0.5f, 0.0f);
}

void GlScreenBatch::AddGlyphs(const FontAtlas& font, std::string_view utf8, math::Vec2 pen, float pixelHeight,
                              math::Vec4 top, math::Vec4 bottom, float edge, float softness) {
    const GLuint name = _textures.Get(font.texture());
    if (name != _boundTexture) {
        Flush();
        _boundTexture = name;
    }
    const float scale = pixelHeight / font.bakeSize();
    const float ascent = font.ascent() * scale;
    const float descent = font.descent() * scale;
    char32_t previous = 0;
    for (size_t at = 0; at < utf8.size();) {
        const char32_t c = FontAtlas::NextCodePoint(utf8, at);
        const Glyph* glyph = font.Find(c);
        if (!glyph) return;
        // Kerning belongs to a pair, so the first character has none.
        if (previous) pen.x += font.Kerning(previous, c) * scale;
        previous = c;
        // A glyph without a picture, such as a space, adds no quad but still moves the pen.
        if (glyph->size.x > 0.0f) {
            const math::Vec2 lo = pen + glyph->offset * scale;
            const math::Vec2 hi = lo + glyph->size * scale;
            const math::Vec2 positions[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
            const math::Vec2 uv[4] = {glyph->uvMin, {glyph->uvMax.x, glyph->uvMin.y}, glyph->uvMax,
                                      {glyph->uvMin.x, glyph->uvMax.y}};
            Vertex corners[4];
            for (int i = 0; i < 4; ++i) {
                // The gradient runs over the line's height, not each glyph's.
                const float t = std::clamp((positions[i].y - (pen.y - descent)) / (ascent + descent), 0.0f, 1.0f);
                // Text has no box shape, so that slot is zero, and params carries the edge and
                // softness where a quad has its radius and fill.
                corners[i] = {positions[i], uv[i], glm::mix(bottom, top, t), math::Vec4{0.0f},
                              {edge, static_cast<float>(ScreenQuad::Mode::Text), softness, 0.0f}};
            }
            for (int i : {0, 1, 2, 0, 2, 3}) _vertices.push_back(corners[i]);
        }
        pen.x += glyph->advance * scale;
    }
}

void GlScreenBatch::Flush() {
    if (_vertices.empty()) return;
    glActiveTexture(GL_TEXTURE0);
    // Bound only now, since looking up textures in between may have changed the binding.
    glBindTexture(GL_TEXTURE_2D, _boundTexture);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    // Emptied but with its memory kept; the texture name stays, so adding can go on after a flush.
    _vertices.clear();
}
