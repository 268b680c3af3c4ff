#pragma once
// Draws a frame's draw list with GL into the current framebuffer: the
// opaque meshes near to far, the camera's background gradient where they
// leave the screen bare, the blob shadows, the transparent pass back to
// front, the video overlay, then the UI. Needs a
// current GL context (3.3 core or ES 3.0) for its whole life.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlMeshPass.h"
#include "platform/render/gl/GlScreenBatch.h"
#include "platform/render/gl/GlTextureCache.h"
#include "platform/render/gl/GlTitleCard.h"
#include "platform/render/gl/GlWorldQuads.h"

class Log;

class GlRenderer {
public:
    explicit GlRenderer(Log& log);

    // Draws `list` over the whole framebuffer `framebuffer` (0: the window's)
    // of `framebufferPixels`.
    void Draw(const DrawList& list, math::Vec2 framebufferPixels, GLuint framebuffer = 0);

private:
    void DrawBackground(const DrawView& view);
    void DrawOpaque(const DrawList& list);
    void DrawShadows(const DrawList& list);
    void DrawTransparent(const DrawList& list);
    void DrawUI(const DrawList& list, math::Vec2 framebufferPixels);
    void AddImage(const UIDraw& draw);
    void AddLabel(const UIDraw& draw);
    // The display face when it loaded, else the text face.
    const FontAtlas& FontFor(FontFace face) const;

    Log& _log;
    FontAtlas _font;         // the text face
    FontAtlas _displayFont;  // the display face
    SpriteAtlas _sprites;
    std::unordered_set<std::string> _unknownSprites;  // reported once each
    GlMeshCache _meshes;
    GlTextureCache _textures;
    GlMeshPass _meshPass;
    GlWorldQuads _worldQuads;
    GlScreenBatch _screen;
    GlTitleCard _titleCard;
    std::vector<const MeshDraw*> _opaqueOrder;  // this frame's opaque draws, near to far
};
