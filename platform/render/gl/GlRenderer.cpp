#include "platform/render/gl/GlRenderer.h"

#include "platform/services/Log.h"

GlRenderer::GlRenderer(Log& log)
    : _font(FontAtlas::DefaultFontPath(), log),
      _meshPass(_meshes, _textures, log),
      _worldQuads(_textures, log),
      _screen(_textures, log),
      _titleCard(_meshPass, _screen, _font) {}

void GlRenderer::Draw(const DrawList& list, math::Vec2 framebufferPixels, GLuint framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, static_cast<GLsizei>(framebufferPixels.x), static_cast<GLsizei>(framebufferPixels.y));
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (list.hasCamera) {
        DrawBackground(list.view);
        DrawOpaque(list);
        DrawShadows(list);
        DrawTransparent(list);
    }
    if (list.hasVideo) _titleCard.Draw(list.video, framebufferPixels, framebuffer);
    glBindVertexArray(0);
    _meshes.ReleaseUnused();
    _textures.ReleaseUnused();
}

void GlRenderer::DrawBackground(const DrawView& view) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    _screen.Begin(view.screenPixels);
    ScreenQuad backdrop;
    backdrop.center = view.screenPixels * 0.5f;
    backdrop.size = view.screenPixels;
    backdrop.colorTop = view.backgroundTop;
    backdrop.colorBottom = view.backgroundBottom;
    _screen.Add(backdrop);
    _screen.Flush();
}

void GlRenderer::DrawOpaque(const DrawList& list) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Scene cameras mirror z (see Camera::ViewMatrix), so front faces wind clockwise on screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    _meshPass.Begin(list.view.view, list.view.projection, list.view.position, list.light);
    for (const MeshDraw& draw : list.opaque) _meshPass.Draw(draw.mesh, draw.material, draw.world);
}

void GlRenderer::DrawShadows(const DrawList& list) {
    if (list.shadows.empty()) return;
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    _worldQuads.Begin(list.view);
    for (const ShadowDraw& shadow : list.shadows) _worldQuads.AddShadow(shadow);
    _worldQuads.FlushShadows();
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::DrawTransparent(const DrawList& list) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    for (const TransparentDraw& entry : list.transparent) {
        if (entry.kind == TransparentDraw::Kind::Mesh) {
            const MeshDraw& draw = list.transparentMeshes[entry.index];
            glEnable(GL_CULL_FACE);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            _meshPass.Begin(list.view.view, list.view.projection, list.view.position, list.light);
            _meshPass.Draw(draw.mesh, draw.material, draw.world);
        } else {
            const ParticleDraw& draw = list.particles[entry.index];
            glDisable(GL_CULL_FACE);
            glBlendFuncSeparate(GL_SRC_ALPHA, draw.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            _worldQuads.Begin(list.view);
            for (std::uint32_t i = 0; i < draw.count; ++i) _worldQuads.AddBillboard(list.billboards[draw.first + i]);
            _worldQuads.Flush(draw.texture);
        }
    }
    glDepthMask(GL_TRUE);
}
