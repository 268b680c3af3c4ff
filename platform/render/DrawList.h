#pragma once
// What one frame draws, in drawing order, as plain records: the headless
// backend keeps it for tests to read, the GL backend draws it. Every
// record is a copy made during the frame's rendering pass, so it stays
// true after the scene changes; object handles read empty once their
// object has left the scene.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/TitleCardClip.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

struct DrawView {
    math::Mat4 view{1.0f};        // world to view (GL convention: looking along -z)
    math::Mat4 projection{1.0f};
    math::Vec3 position{0.0f};    // the camera in world space
    math::Vec2 screenPixels{0.0f};
    math::Vec4 backgroundTop{0.0f, 0.0f, 0.0f, 1.0f};
    math::Vec4 backgroundBottom{0.0f, 0.0f, 0.0f, 1.0f};
};

struct DrawLight {
    math::Vec3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels, unit length
    math::Vec3 color{1.0f};                    // times intensity
    math::Vec3 ambientSky{0.4f};
    math::Vec3 ambientGround{0.2f};
};

struct MeshDraw {
    MeshPtr mesh;
    Material material;
    math::Mat4 world{1.0f};
    float viewDepth = 0.0f;  // distance in front of the camera
    bool castsShadow = false;
    bool receivesShadows = false;
    Ref<Object> object;
};

// A soft dark ellipse lying flat on a receiver's top.
struct ShadowDraw {
    math::Vec3 center{0.0f};
    math::Vec2 radius{0.0f};  // along world x and z
    float opacity = 0.0f;
};

struct Billboard {
    math::Vec3 position{0.0f};  // world
    float size = 0.0f;          // world units across
    float angle = 0.0f;         // degrees in the screen plane
    math::Vec4 color{1.0f};
};

// One particle system's billboards: billboards[first, first + count).
struct ParticleDraw {
    TexturePtr texture;  // null: a soft round dot
    bool additive = false;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    float viewDepth = 0.0f;
    Ref<Object> object;
};

// One entry of the transparent pass, which runs back to front.
struct TransparentDraw {
    enum class Kind { Mesh, Particles };
    Kind kind = Kind::Mesh;
    std::uint32_t index = 0;  // into transparentMeshes or particles
    float viewDepth = 0.0f;
};

// One UI image or label in screen pixels, after every canvas above it
// has placed it. The colour has the alpha of every enclosing panel group
// multiplied in.
struct UIDraw {
    enum class Kind { Image, Label };
    Kind kind = Kind::Image;
    math::Vec2 center{0.0f};
    math::Vec2 size{0.0f};
    float rotation = 0.0f;       // radians, counter-clockwise
    math::Vec4 color{1.0f};
    float groupAlpha = 1.0f;     // the enclosing groups' alpha alone
    // Images.
    std::string sprite;          // empty: a plain rectangle
    float cornerRadius = 0.0f;   // pixels
    ImageFill fill = ImageFill::Horizontal;
    float fillAmount = 1.0f;
    // Labels.
    std::string text;
    float lineHeight = 0.0f;     // pixels
    TextAlignment alignment = TextAlignment::Centre;
    FontFace face = FontFace::Text;
    float outline = 0.0f;        // pixels
    math::Vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};  // with the groups' alpha, as `color`
    math::Vec2 shadowOffset{0.0f};  // pixels
    math::Vec4 shadowColor{0.0f};
    Ref<Object> object;
};

// The video player's clip, over the camera's picture.
struct VideoDraw {
    std::string title;
    TitleCardFrame frame;
    float alpha = 1.0f;
};

struct DrawList {
    bool hasCamera = false;  // without a camera only the overlays are drawn, on black
    DrawView view;
    DrawLight light;
    std::vector<MeshDraw> opaque;              // scene order
    std::vector<ShadowDraw> shadows;           // after the opaque pass, before the transparent one
    std::vector<MeshDraw> transparentMeshes;
    std::vector<ParticleDraw> particles;
    std::vector<Billboard> billboards;
    std::vector<TransparentDraw> transparent;  // farthest first
    bool hasVideo = false;
    VideoDraw video;                           // when hasVideo
    std::vector<UIDraw> ui;                    // over everything: canvases in order, each tree parent first

    // Empties every list, keeping their storage for the next frame.
    void Clear();
};
