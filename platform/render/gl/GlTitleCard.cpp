/*
 * Renders a title card off screen and blends the result over a target framebuffer. Draw sizes the
 * buffers, has Paint fill the multisampled one, resolves that into a texture and lays it over the
 * target as a single quad. Paint works back to front: backdrop, glow and shadow, then the coin as
 * meshes through PaintCoin, then the title and a sweep of light. Quads are drawn with the GL state
 * of the moment, so state changes within the card come after a Flush.
 */
#include "platform/render/gl/GlTitleCard.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/ProceduralMeshes.h"
#include "platform/render/gl/GlMultisampling.h"

namespace {

// Cancels out on screen, because PaintCoin scales both the coin's position and its size by it. The
// whole coin must stay within the projection's depth range of 1 to 50.
constexpr float kCoinDepth = 10.0f;
constexpr float kFieldOfView = 30.0f;  // degrees
constexpr float kRestingHeight = 0.6f;  // the coin's centre once landed, fraction of the height

}  // namespace

GlTitleCard::GlTitleCard(GlMeshPass& meshes, GlScreenBatch& screen, const FontAtlas& font)
    : _meshes(meshes), _screen(screen), _font(font),
      _coinBody(meshes::Cylinder(0.14f, 0.04f, 64)), _coinFace(meshes::Cylinder(0.155f, 0.02f, 64)) {
    _gold.color = {1.0f, 0.77f, 0.24f, 1.0f};
    _gold.gloss = 0.9f;
    _gold.emissive = {0.08f, 0.05f, 0.0f};
    _goldFace = _gold;
    _goldFace.color = {0.93f, 0.62f, 0.14f, 1.0f};
    _goldFace.gloss = 0.7f;
}

GlTitleCard::~GlTitleCard() {
    glDeleteFramebuffers(1, &_multisampleFramebuffer);
    glDeleteRenderbuffers(1, &_multisampleColor);
    glDeleteRenderbuffers(1, &_multisampleDepth);
    glDeleteFramebuffers(1, &_resolveFramebuffer);
    glDeleteTextures(1, &_resolveColor);
}

// Gives the buffers new storage only when the size changes, under the same names. A change leaves
// the resolve framebuffer bound, so Draw binds its own afterwards.
void GlTitleCard::Resize(math::Vec2 screenPixels) {
    if (screenPixels == _size) return;
    _size = screenPixels;
    const auto w = static_cast<GLsizei>(screenPixels.x);
    const auto h = static_cast<GLsizei>(screenPixels.y);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const GLsizei samples = std::min<GLint>(gl::SamplesForCurrentContext(), maxSamples);
    if (!_multisampleFramebuffer) {
        glGenFramebuffers(1, &_multisampleFramebuffer);
        glGenRenderbuffers(1, &_multisampleColor);
        glGenRenderbuffers(1, &_multisampleDepth);
        glGenFramebuffers(1, &_resolveFramebuffer);
        glGenTextures(1, &_resolveColor);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, _multisampleColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, _multisampleDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, _multisampleFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _multisampleColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _multisampleDepth);

    glBindTexture(GL_TEXTURE_2D, _resolveColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has a single level, so the default minifying filter, which wants mipmaps, would
    // leave it incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _resolveColor, 0);
}

void GlTitleCard::Draw(const VideoDraw& video, math::Vec2 screenPixels, GLuint targetFramebuffer) {
    if (video.alpha <= 0.0f || screenPixels.x < 1.0f || screenPixels.y < 1.0f) return;
    Resize(screenPixels);
    const auto w = static_cast<GLint>(screenPixels.x);
    const auto h = static_cast<GLint>(screenPixels.y);
    glBindFramebuffer(GL_FRAMEBUFFER, _multisampleFramebuffer);
    glViewport(0, 0, w, h);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Paint(video, screenPixels);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _multisampleFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFramebuffer);
    // A multisampled source cannot be scaled while it is resolved, so both rectangles are the
    // same.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);

    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Paint may end with additive blending, so the mode is set again. The picture's own alpha is
    // 1, which leaves video.alpha alone to set the fade.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _screen.Begin(screenPixels);
    ScreenQuad picture;
    picture.center = screenPixels * 0.5f;
    picture.size = screenPixels;
    picture.colorTop = picture.colorBottom = {1.0f, 1.0f, 1.0f, video.alpha};
    _screen.Add(picture, _resolveColor);
    _screen.Flush();
}

void GlTitleCard::Paint(const VideoDraw& video, math::Vec2 screenPixels) {
    const TitleCardFrame& frame = video.frame;
    const float w = screenPixels.x;
    const float h = screenPixels.y;
    const float coinRadius = frame.coinSize * w * 0.5f;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // The separate alpha factors hold the picture's alpha at the cleared 1: a source alpha of 0.5
    // gives 0.5 + 1 * (1 - 0.5) = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _screen.Begin(screenPixels);

    ScreenQuad backdrop;
    backdrop.center = screenPixels * 0.5f;
    backdrop.size = screenPixels;
    backdrop.colorTop = {0.17f, 0.14f, 0.42f, 1.0f};
    backdrop.colorBottom = {0.05f, 0.05f, 0.17f, 1.0f};
    _screen.Add(backdrop);

    ScreenQuad glow;
    glow.mode = ScreenQuad::Mode::Glow;
    glow.center = {w * 0.5f, h * kRestingHeight};
    glow.size = math::Vec2{w * 1.5f};
    glow.colorTop = glow.colorBottom = {1.0f, 0.72f, 0.3f, 0.5f * frame.glow};
    _screen.Add(glow);

    // The shadow on the floor the coin lands on: darker and tighter as it nears.
    const float floorY = h * kRestingHeight - coinRadius - h * 0.012f;
    const float lift = std::max(frame.coinCenter.y * h - h * kRestingHeight, 0.0f);
    // 1 with the coin at rest, 0 from half a screen height above: at height 1000, a centre at 0.85
    // is lifted by 250, so near is 0.5 and the shadow's alpha 0.325.
    const float near = std::clamp(1.0f - lift / (h * 0.5f), 0.0f, 1.0f);
    ScreenQuad shadow;
    shadow.mode = ScreenQuad::Mode::Glow;
    shadow.center = {w * 0.5f, floorY};
    shadow.size = {coinRadius * (1.2f + 1.2f * near), coinRadius * (0.18f + 0.2f * near)};
    shadow.colorTop = shadow.colorBottom = {0.0f, 0.0f, 0.02f, 0.65f * near};
    _screen.Add(shadow);
    // Drawn now, since the coin goes on top of these quads; with the depth test off they write no
    // depth that could hide it.
    _screen.Flush();

    PaintCoin(frame, screenPixels);

    // PaintCoin leaves depth testing and culling on and blending off, so all three are put back
    // for the quads.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _screen.Begin(screenPixels);
    if (frame.titleAlpha > 0.0f && !video.title.empty()) {
        TextStyle style;
        style.pixelHeight = w * 0.15f * frame.titleScale;
        style.colorTop = {1.0f, 0.95f, 0.6f, 1.0f};
        style.colorBottom = {1.0f, 0.6f, 0.14f, 1.0f};
        style.outline = style.pixelHeight * 0.06f;
        style.outlineColor = {0.33f, 0.12f, 0.05f, 1.0f};
        style.shadowOffset = {0.0f, -style.pixelHeight * 0.07f};
        style.shadowColor = {0.0f, 0.0f, 0.05f, 0.55f};
        // Measured at the scaled height, so the title grows about its middle while the baseline
        // stays at 0.36 of the height.
        const float width = _font.MeasureWidth(video.title, style.pixelHeight);
        _screen.AddText(_font, video.title, {w * 0.5f - width * 0.5f, h * 0.36f}, style, frame.titleAlpha);
    }
    _screen.Flush();
    // sweep is the band's centre as a fraction of the width, 0 being the left edge; at -0.5 or
    // less no band is drawn.
    if (frame.sweep > -0.5f) {
        // Adds light to the colour and leaves the picture's alpha alone. The title was flushed
        // first, or it would be added as light too.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        ScreenQuad band;
        band.mode = ScreenQuad::Mode::Glow;
        band.center = {frame.sweep * w, h * 0.5f};
        band.size = {w * 0.22f, h * 1.4f};
        band.rotation = -0.35f;
        band.colorTop = band.colorBottom = {1.0f, 0.95f, 0.85f, 0.32f};
        _screen.Begin(screenPixels);
        _screen.Add(band);
        _screen.Flush();
    }
}

void GlTitleCard::PaintCoin(const TitleCardFrame& frame, math::Vec2 screenPixels) {
    const float aspect = screenPixels.x / screenPixels.y;
    const float tanHalf = std::tan(glm::radians(kFieldOfView * 0.5f));
    const math::Mat4 projection = glm::perspective(glm::radians(kFieldOfView), aspect, 1.0f, 50.0f);
    // The card's camera sits at the origin looking along +z, as scene cameras do.
    const math::Mat4 view = glm::scale(math::Mat4(1.0f), {1.0f, 1.0f, -1.0f});
    // Turns the centre from a fraction of the screen into -1 to 1, then into a point on the plane
    // at kCoinDepth. Half that plane's height is 10 * tan(15 degrees) = 2.68, so a y of 0.6
    // becomes 0.2 and then 0.54.
    const math::Vec2 ndc = frame.coinCenter * 2.0f - 1.0f;
    const math::Vec3 position{ndc.x * kCoinDepth * tanHalf * aspect, ndc.y * kCoinDepth * tanHalf, kCoinDepth};
    const float diameter = frame.coinSize * 2.0f * kCoinDepth * tanHalf * aspect;
    // These steps reach the mesh last to first: scale, tilt, spin, move. The spin must come after
    // the tilt, so that it turns the coin about the upright axis of the scene and not of the mesh.
    math::Mat4 world = glm::translate(math::Mat4(1.0f), position);
    world = glm::rotate(world, glm::radians(frame.coinSpin), math::Up);
    world = glm::rotate(world, glm::radians(-90.0f), math::Right);  // face the camera
    world = glm::scale(world, math::Vec3{diameter});

    DrawLight light;
    light.direction = glm::normalize(math::Vec3{0.45f, -0.55f, 0.7f});
    light.color = {1.05f, 1.0f, 0.92f};
    light.ambientSky = {0.55f, 0.5f, 0.7f};
    light.ambientGround = {0.3f, 0.2f, 0.25f};
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view flips z, a mirroring that reverses winding on screen, so clockwise counts as front
    // here. Change the two together.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    _meshes.Begin(view, projection, {0.0f, 0.0f, 0.0f}, light);
    _meshes.Draw(_coinBody, _gold, world);
    _meshes.Draw(_coinFace, _goldFace, glm::scale(world, {0.74f, 1.0f, 0.74f}));
}
