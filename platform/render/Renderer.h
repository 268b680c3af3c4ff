#pragma once
// The engine's rendering pass: once per frame, after the animations, it
// places the camera and collects what the scene shows into a draw list:
// the opaque meshes, blob shadows, the transparent pass sorted back to
// front (meshes and particle systems together), the video overlay and the
// UI of every canvas.
// Backends draw the list after the frame; the headless one only keeps it.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/DrawList.h"

class Scene;
class Object;
class MeshRenderer;
class ParticleSystem;
class Canvas;
struct UIRect;
struct GroupState;

class Renderer {
public:
    // Engine: builds this frame's list from the active, enabled components
    // of the scene, for a screen of `screenPixels`.
    void BuildFrame(const Scene& scene, math::Vec2 screenPixels);

    // The latest frame's list. Valid until the next rendering pass.
    const DrawList& drawList() const { return _list; }
    std::int64_t framesBuilt() const { return _framesBuilt; }

private:
    void Collect(Object& object);
    void AddMesh(const MeshRenderer& renderer);
    void AddParticles(const ParticleSystem& system);
    void SortTransparent();
    void CollectCanvas(const Canvas& canvas);
    void CollectElement(Object& object, const UIRect& parentRect, const math::Mat4& parentToScreen,
                        const GroupState& groups);
    // The next UI record, reusing one from an earlier frame when there is one.
    UIDraw& NextUI();

    DrawList _list;
    std::vector<const MeshDraw*> _casters;    // scratch, kept for its storage
    std::vector<const MeshDraw*> _receivers;
    size_t _uiCount = 0;                      // records of _list.ui in use this frame
    std::int64_t _framesBuilt = 0;
};
