#pragma once
// Quads placed in world space and drawn in one call per batch: particle
// billboards turned to face the camera, and blob shadows lying flat.
// Depth and blending are the caller's.
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlTextureCache.h"

class GlWorldQuads {
public:
    GlWorldQuads(GlTextureCache& textures, Log& log);
    ~GlWorldQuads();
    GlWorldQuads(const GlWorldQuads&) = delete;
    GlWorldQuads& operator=(const GlWorldQuads&) = delete;

    // Camera for the batches that follow; right and up face billboards to it.
    void Begin(const DrawView& view);
    void AddBillboard(const Billboard& billboard);
    void AddShadow(const ShadowDraw& shadow);
    // Draws what was added with `texture` (null: a soft round dot) and empties the batch.
    void Flush(const TexturePtr& texture);
    // Draws what was added as shadow blobs and empties the batch.
    void FlushShadows();

private:
    struct Vertex {
        math::Vec3 position;
        math::Vec2 uv;
        math::Vec4 color;
    };
    void AddQuad(const math::Vec3 corners[4], math::Vec4 color);
    void Draw(int shape, GLuint texture);

    GlTextureCache& _textures;
    GlProgram _program;
    GLint _viewProjection, _texture, _shape;
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    math::Vec3 _right{1.0f, 0.0f, 0.0f};
    math::Vec3 _up{0.0f, 1.0f, 0.0f};
    std::vector<Vertex> _vertices;
};
