#pragma once
// Draws the video player's title card into a picture of its own and lays
// that over the frame with the player's camera alpha, so the card fades
// as one picture (the coin does not turn see-through over the card).
#include "platform/render/DrawList.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/gl/GlMeshPass.h"
#include "platform/render/gl/GlScreenBatch.h"

class GlTitleCard {
public:
    GlTitleCard(GlMeshPass& meshes, GlScreenBatch& screen, const FontAtlas& font);
    ~GlTitleCard();
    GlTitleCard(const GlTitleCard&) = delete;
    GlTitleCard& operator=(const GlTitleCard&) = delete;

    // Draws `video` over the current framebuffer, which it binds again after.
    void Draw(const VideoDraw& video, math::Vec2 screenPixels, GLuint targetFramebuffer);

private:
    void Resize(math::Vec2 screenPixels);
    void Paint(const VideoDraw& video, math::Vec2 screenPixels);
    void PaintCoin(const TitleCardFrame& frame, math::Vec2 screenPixels);

    GlMeshPass& _meshes;
    GlScreenBatch& _screen;
    const FontAtlas& _font;
    MeshPtr _coinBody;
    MeshPtr _coinFace;
    Material _gold;
    Material _goldFace;
    // Multisampled picture, resolved into a texture that is laid over the frame.
    GLuint _multisampleFramebuffer = 0;
    GLuint _multisampleColor = 0;
    GLuint _multisampleDepth = 0;
    GLuint _resolveFramebuffer = 0;
    GLuint _resolveColor = 0;
    math::Vec2 _size{0.0f};
};
