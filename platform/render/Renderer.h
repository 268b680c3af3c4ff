#pragma once
// The engine's rendering pass: once per frame, after the animations, it
// places the camera and collects what the scene shows into a draw list:
// the opaque meshes, blob shadows, the transparent pass sorted back to
// front (meshes and particle systems together), the video overlay and the
// UI of every canvas.
// Backends draw the list after the frame; the headless one only keeps it.
//
// A frame visits only what can draw: cameras, lights, mesh renderers,
// particle systems and video players join the renderer from their enabled
// steps and leave from their disabled steps, so each list holds exactly the
// components that are active and enabled now (a destroyed or deactivated one
// has left before the call that removed it returns). Each list keeps the
// order of joining; for a scene as loaded that is the order of the creation
// steps: each object before its children, in hierarchy order. The first
// camera and light in that order are the ones used. Canvases come from the
// UI, in order of creation, and are drawn while active and enabled.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/DrawList.h"

class Scene;
class Object;
class Camera;
class DirectionalLight;
class MeshRenderer;
class ParticleSystem;
class VideoPlayer;
class Canvas;
struct UIRect;
struct GroupState;

class Renderer {
public:
    // Engine: builds this frame's list from the active, enabled components
    // of the scene, for a screen of `screenPixels`.
    void BuildFrame(const Scene& scene, math::Vec2 screenPixels);

    // Through the components' enabled and disabled steps only.
    void Add(const Camera& camera) { _cameras.push_back(&camera); }
    void Remove(const Camera& camera) { std::erase(_cameras, &camera); }
    void Add(const DirectionalLight& light) { _lights.push_back(&light); }
    void Remove(const DirectionalLight& light) { std::erase(_lights, &light); }
    // A full list grows at once to room for every mesh renderer of the
    // scene, so that pooled objects coming and going grow it no more.
    void Add(const MeshRenderer& renderer);
    void Remove(const MeshRenderer& renderer) { std::erase(_meshes, &renderer); }
    void Add(const ParticleSystem& system) { _particleSystems.push_back(&system); }
    void Remove(const ParticleSystem& system) { std::erase(_particleSystems, &system); }
    void Add(const VideoPlayer& player) { _videoPlayers.push_back(&player); }
    void Remove(const VideoPlayer& player) { std::erase(_videoPlayers, &player); }

    // The latest frame's list. Valid until the next rendering pass.
    const DrawList& drawList() const { return _list; }
    std::int64_t framesBuilt() const { return _framesBuilt; }

private:
    void PlaceCamera(const Camera& camera, math::Vec2 screenPixels);
    void UseLight(const DirectionalLight& light);
    void ShowVideo(const VideoPlayer& player);
    void AddShadows();
    void AddMesh(const MeshRenderer& renderer);
    void AddParticles(const ParticleSystem& system);
    void SortTransparent();
    void CollectCanvas(const Canvas& canvas);
    void CollectElement(Object& object, const UIRect& parentRect, const math::Mat4& parentToScreen,
                        const GroupState& groups);
    // The next UI record, reusing one from an earlier frame when there is one.
    UIDraw& NextUI();

    // Active and enabled now, in order of joining.
    std::vector<const Camera*> _cameras;
    std::vector<const DirectionalLight*> _lights;
    std::vector<const MeshRenderer*> _meshes;
    std::vector<const ParticleSystem*> _particleSystems;
    std::vector<const VideoPlayer*> _videoPlayers;

    DrawList _list;
    std::vector<const MeshDraw*> _casters;    // scratch, kept for its storage
    std::vector<const MeshDraw*> _receivers;
    size_t _uiCount = 0;                      // records of _list.ui in use this frame
    std::int64_t _framesBuilt = 0;
};
