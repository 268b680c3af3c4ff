/*
 * Turns a draw list into GL calls, one stage after another. The world stages run only when the
 * list has a camera, and they lean on their order: the opaque meshes fill the depth buffer, and
 * the later world stages leave it unwritten. GL state such as blending, culling and the depth mask
 * carries over from stage to stage, so moving a stage means checking what it inherits. The
 * background and the UI share one screen batch, restarted for each.
 */
#include "platform/render/gl/GlRenderer.h"

#include <algorithm>

#include "platform/services/Log.h"

// Members are built in the order the header declares them, not the order written here. The fonts
// must come before the sprites, which take the text face, and before the title card, since
// FontFor() asks whether the display face loaded.
GlRenderer::GlRenderer(Log& log)
    : _log(log),
      _font(FontAtlas::DefaultFontPath(), log),
      _displayFont(FontAtlas::DisplayFontPath(), log),
      _sprites(_font),
      _meshPass(_meshes, _textures, log),
      _worldQuads(_textures, log),
      _screen(_textures, log),
      _titleCard(_meshPass, _screen, FontFor(FontFace::Display)) {}

void GlRenderer::Draw(const DrawList& list, math::Vec2 framebufferPixels, GLuint framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, static_cast<GLsizei>(framebufferPixels.x), static_cast<GLsizei>(framebufferPixels.y));
    // glClear obeys the depth mask, and other stages turn it off; without this line the old depths
    // could survive into the new frame.
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (list.hasCamera) {
        DrawOpaque(list);
        DrawBackground(list.view);
        DrawShadows(list);
        DrawTransparent(list);
    }
    if (list.hasVideo) _titleCard.Draw(list.video, framebufferPixels, framebuffer);
    DrawUI(list, framebufferPixels);
    glBindVertexArray(0);
    // Entries handed out by the mesh cache are valid only until this call, so it comes after the
    // last stage.
    _meshes.ReleaseUnused();
    _textures.ReleaseUnused();
}

void GlRenderer::DrawBackground(const DrawView& view) {
    // After the opaque meshes, so that only the pixels they leave are shaded.
    glEnable(GL_DEPTH_TEST);
    // BeginBehind() puts the backdrop at depth 1, the value the depth buffer is cleared to.
    // GL_LESS would reject it on the bare pixels too.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    _screen.BeginBehind(view.screenPixels);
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
    // Near to far, so that the depth test turns hidden pixels away before
    // they are shaded (what a software rasteriser spends most of its frame on).
    _opaqueOrder.clear();
    for (const MeshDraw& draw : list.opaque) _opaqueOrder.push_back(&draw);
    // Sorts pointers, so the meshes themselves stay put. They point into `list` and are good for
    // this frame only; the vector is kept just to reuse its memory.
    std::sort(_opaqueOrder.begin(), _opaqueOrder.end(),
              [](const MeshDraw* a, const MeshDraw* b) { return a->viewDepth < b->viewDepth; });
    _meshPass.Begin(list.view.view, list.view.projection, list.view.position, list.light);
    for (const MeshDraw* draw : _opaqueOrder) _meshPass.Draw(draw->mesh, draw->material, draw->world);
}

void GlRenderer::DrawShadows(const DrawList& list) {
    if (list.shadows.empty()) return;
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: a source alpha of 0.5 over
    // 1 gives 0.5 + 1 * 0.5 = 1. With GL_SRC_ALPHA there it would drop to 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The negative offset pulls the shadows towards the viewer in depth, so they don't flicker
    // against the surface they lie on. It is switched off again below, or later stages would be
    // shifted as well.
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
    // Entries are drawn in the order given; nothing is sorted here, so the list must already run
    // back to front.
    for (const TransparentDraw& entry : list.transparent) {
        if (entry.kind == TransparentDraw::Kind::Mesh) {
            const MeshDraw& draw = list.transparentMeshes[entry.index];
            glEnable(GL_CULL_FACE);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // Begun anew for every mesh, because a particle entry may have come just before and
            // set up its own drawing.
            _meshPass.Begin(list.view.view, list.view.projection, list.view.position, list.light);
            _meshPass.Draw(draw.mesh, draw.material, draw.world);
        } else {
            const ParticleDraw& draw = list.particles[entry.index];
            glDisable(GL_CULL_FACE);
            // Additive particles add their light to the picture, the others cover it. The factors
            // GL_ZERO, GL_ONE leave the target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, draw.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            _worldQuads.Begin(list.view);
            // A particle draw owns the run of `count` billboards starting at `first` in the list's
            // shared array.
            for (std::uint32_t i = 0; i < draw.count; ++i) _worldQuads.AddBillboard(list.billboards[draw.first + i]);
            _worldQuads.Flush(draw.texture);
        }
    }
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawUI(const DrawList& list, math::Vec2 framebufferPixels) {
    if (list.ui.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _screen.Begin(framebufferPixels);
    // With no depth test, list order decides what lies on top: later entries cover earlier ones.
    for (const UIDraw& draw : list.ui) {
        // Tests the main colour only, so a label with clear text loses its outline and shadow too.
        if (draw.color.a <= 0.0f) continue;
        if (draw.kind == UIDraw::Kind::Image) {
            AddImage(draw);
        } else {
            AddLabel(draw);
        }
    }
    _screen.Flush();
}

void GlRenderer::AddImage(const UIDraw& draw) {
    if (draw.fillAmount <= 0.0f) return;
    ScreenQuad quad;
    quad.center = draw.center;
    quad.size = draw.size;
    quad.rotation = draw.rotation;
    quad.colorTop = quad.colorBottom = draw.color;
    // A radius past half the shorter side would make the corners overlap: a 100 by 40 image gets
    // at most 20.
    quad.cornerRadius = std::min(draw.cornerRadius, std::min(draw.size.x, draw.size.y) * 0.5f);
    quad.fillAmount = draw.fillAmount;
    // A full image keeps the quad's default mode; only a partial one needs a fill shape.
    if (draw.fillAmount < 1.0f) {
        quad.mode = draw.fill == ImageFill::Radial ? ScreenQuad::Mode::RadialFill : ScreenQuad::Mode::HorizontalFill;
    }
    const SpriteRegion* region = draw.sprite.empty() ? nullptr : _sprites.Find(draw.sprite);
    // insert() reports true only the first time a name goes in, which keeps a missing sprite from
    // filling the log every frame.
    if (!draw.sprite.empty() && region == nullptr && _unknownSprites.insert(draw.sprite).second) {
        _log.Write("render: no sprite named '" + draw.sprite + "'; the image is drawn as a plain rectangle");
    }
    if (region == nullptr) {
        _screen.Add(quad);
        return;
    }
    quad.uvMin = region->uvMin;
    quad.uvMax = region->uvMax;
    _screen.Add(quad, _sprites.texture());
}

const FontAtlas& GlRenderer::FontFor(FontFace face) const {
    return face == FontFace::Display && _displayFont.IsLoaded() ? _displayFont : _font;
}

void GlRenderer::AddLabel(const UIDraw& draw) {
    const FontAtlas& font = FontFor(draw.face);
    if (draw.text.empty() || !font.IsLoaded()) return;
    // A label's size is the height of its line; the font's em is a little less.
    const float em = draw.lineHeight * font.bakeSize() / (font.ascent() + font.descent());
    // With a bake size of 64, ascent 60, descent 20 and a line height of 40, em is 32 and scale
    // 0.5, so the line spans (60 + 20) * 0.5 = 40 pixels again.
    const float scale = em / font.bakeSize();
    const float width = font.MeasureWidth(draw.text, em);
    const math::Vec2 lo = draw.center - draw.size * 0.5f;
    const math::Vec2 hi = draw.center + draw.size * 0.5f;
    float x = draw.center.x - width * 0.5f;
    // Centres the line, not the baseline: with ascent 60, descent 20 and scale 0.5 the baseline
    // sits 10 below the centre, and the line reaches 20 either way.
    float baseline = draw.center.y - (font.ascent() - font.descent()) * scale * 0.5f;
    // The first switch settles x and the second the baseline; alignments that a switch doesn't
    // name keep the centred value from above. Text wider than its box is not shrunk and runs past
    // it.
    switch (draw.alignment) {
        case TextAlignment::TopLeft:
        case TextAlignment::Left:
        case TextAlignment::BottomLeft:
            x = lo.x;
            break;
        case TextAlignment::TopRight:
        case TextAlignment::Right:
        case TextAlignment::BottomRight:
            x = hi.x - width;
            break;
        default:
            break;
    }
    switch (draw.alignment) {
        case TextAlignment::TopLeft:
        case TextAlignment::Top:
        case TextAlignment::TopRight:
            baseline = hi.y - font.ascent() * scale;
            break;
        case TextAlignment::BottomLeft:
        case TextAlignment::Bottom:
        case TextAlignment::BottomRight:
            baseline = lo.y + font.descent() * scale;
            break;
        default:
            break;
    }
    TextStyle style;
    style.pixelHeight = em;
    style.colorTop = style.colorBottom = draw.color;
    // The distance field reaches `spread` bake pixels past a glyph's edge: no rim can be wider.
    style.outline = std::min(draw.outline, font.spread() * scale * 0.95f);
    style.outlineColor = draw.outlineColor;
    style.shadowOffset = draw.shadowOffset;
    style.shadowColor = draw.shadowColor;
    _screen.AddText(font, draw.text, {x, baseline}, style);
}
