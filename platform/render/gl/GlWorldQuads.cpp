/*
 * Collects quads as world-space triangles on the CPU and streams them to one vertex buffer, one
 * draw per flush. Begin sets the camera, Add calls fill the shared vertex list, and a flush picks
 * the shader's shape and texture for everything in it. Billboards and shadows therefore need
 * separate flushes, and another program must not be made current between Begin and the flush.
 */
#include "platform/render/gl/GlWorldQuads.h"

#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl/GlShaders.h"

GlWorldQuads::GlWorldQuads(GlTextureCache& textures, Log& log)
    : _textures(textures), _program("world quads", gl_shaders::kWorldQuadVertex, gl_shaders::kWorldQuadFragment, log) {
    _viewProjection = _program.Uniform("uViewProjection");
    _texture = _program.Uniform("uTexture");
    _shape = _program.Uniform("uShape");
    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    // Records the buffer bound at this moment, so _vertexBuffer has to be bound first.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

GlWorldQuads::~GlWorldQuads() {
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void GlWorldQuads::Begin(const DrawView& view) {
    _program.Use();
    const math::Mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(_texture, 0);
    // The view matrix's rows are the camera's axes in world space.
    _right = {view.view[0][0], view.view[1][0], view.view[2][0]};
    // glm indexes the column first, so the fixed second index picks a row. A view that scales
    // would scale billboards too.
    _up = {view.view[0][1], view.view[1][1], view.view[2][1]};
    // Quads added but not flushed before a new Begin are dropped.
    _vertices.clear();
}

void GlWorldQuads::AddBillboard(const Billboard& billboard) {
    const float turn = glm::radians(billboard.angle);
    // Half the size, since corners lie either side of the centre: size 2 at angle 0 reaches 1 each
    // way. At 90 degrees across becomes up and along becomes minus right, a counterclockwise turn.
    const float c = std::cos(turn) * billboard.size * 0.5f;
    const float s = std::sin(turn) * billboard.size * 0.5f;
    const math::Vec3 across = _right * c + _up * s;
    const math::Vec3 along = _up * c - _right * s;
    const math::Vec3 corners[4] = {billboard.position - across - along, billboard.position + across - along,
                                   billboard.position + across + along, billboard.position - across + along};
    AddQuad(corners, billboard.color);
}

void GlWorldQuads::AddShadow(const ShadowDraw& shadow) {
    // The radii are half extents along world x and z, so the camera's axes play no part.
    const math::Vec3 x{shadow.radius.x, 0.0f, 0.0f};
    const math::Vec3 z{0.0f, 0.0f, shadow.radius.y};
    const math::Vec3 corners[4] = {shadow.center - x - z, shadow.center + x - z, shadow.center + x + z,
                                   shadow.center - x + z};
    AddQuad(corners, {0.02f, 0.02f, 0.08f, shadow.opacity});
}

void GlWorldQuads::AddQuad(const math::Vec3 corners[4], math::Vec4 color) {
    const math::Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Two triangles sharing the 0-2 diagonal, so corners must be given in order around the quad.
    for (int i : {0, 1, 2, 0, 2, 3}) _vertices.push_back({corners[i], uv[i], color});
}

// Get may upload, so it runs before Draw binds the texture.
void GlWorldQuads::Flush(const TexturePtr& texture) { Draw(texture ? 0 : 1, _textures.Get(texture)); }

void GlWorldQuads::FlushShadows() { Draw(2, _textures.White()); }

void GlWorldQuads::Draw(int shape, GLuint texture) {
    if (_vertices.empty()) return;
    glUniform1i(_shape, shape);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(_vertexArray);
    // A vertex array does not restore this binding, which glBufferData writes through.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    _vertices.clear();
}
