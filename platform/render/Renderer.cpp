/*
 * Rebuilds one draw list each frame from the components that have joined, in an order where later
 * steps read what earlier ones wrote. The camera sets the view matrix that gives meshes and
 * particles their depths, the finished mesh draws supply the shadow casters and receivers, and the
 * depths then order the transparent pass. The UI comes last, as a walk down each canvas's tree
 * that hands rectangle, matrix and group state from parent to child.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/BlobShadows.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/VideoPlayer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr math::Vec3 kDefaultLightDirection{0.3f, -0.85f, 0.45f};

// The camera looks along -z in view space, so the sign is turned to make the depth grow with
// distance ahead.
float ViewDepth(const DrawView& view, math::Vec3 world) { return -(view.view * math::Vec4(world, 1.0f)).z; }

std::size_t CountMeshRenderers(const Scene& scene) {
    std::size_t count = 0;
    for (const auto& object : scene.objects()) {
        if (object->GetComponent<MeshRenderer>() != nullptr) ++count;
    }
    return count;
}

}  // namespace

void Renderer::Add(const MeshRenderer& renderer) {
    if (_meshes.size() == _meshes.capacity()) {
        // Reserving the count alone would stop helping once the list is that long, so doubling
        // takes over: a full list of 10 in a scene of 50 goes to 50, a full list of 40 goes to 80.
        _meshes.reserve(std::max(2 * _meshes.size(), CountMeshRenderers(renderer.scene())));
    }
    _meshes.push_back(&renderer);
}

void Renderer::BuildFrame(const Scene& scene, math::Vec2 screenPixels) {
    _list.Clear();
    _list.light.direction = glm::normalize(kDefaultLightDirection);
    _list.view.screenPixels = screenPixels;
    // Camera placement first: every depth below is measured from it.
    if (!_cameras.empty()) PlaceCamera(*_cameras.front(), screenPixels);
    if (!_lights.empty()) UseLight(*_lights.front());
    for (const MeshRenderer* renderer : _meshes) AddMesh(*renderer);
    for (const ParticleSystem* system : _particleSystems) AddParticles(*system);
    for (const VideoPlayer* player : _videoPlayers) {
        if (player->IsShowing()) {
            ShowVideo(*player);
            break;
        }
    }
    // Shadows take pointers to the mesh draws, so this has to wait until both mesh lists have
    // stopped growing.
    AddShadows();
    SortTransparent();
    // Restarts the count but leaves the old records in place for NextUI to hand out again.
    _uiCount = 0;
    // Few canvases, so checking each one's activity costs next to nothing.
    for (const Canvas* canvas : scene.engine().ui().canvases()) {
        if (canvas->IsActiveAndEnabled()) CollectCanvas(*canvas);
    }
    // Drops records left from a fuller frame: if 10 were there and 7 were taken, the last 3 would
    // otherwise stay in the list.
    _list.ui.resize(_uiCount);
    ++_framesBuilt;
}

void Renderer::PlaceCamera(const Camera& camera, math::Vec2 screenPixels) {
    _list.hasCamera = true;
    _list.view.view = camera.ViewMatrix();
    _list.view.projection = camera.ProjectionMatrix(screenPixels);
    _list.view.position = camera.transform().position();
    _list.view.backgroundTop = camera.backgroundTop;
    _list.view.backgroundBottom = camera.backgroundBottom;
}

void Renderer::UseLight(const DirectionalLight& light) {
    _list.light.direction = glm::normalize(light.transform().forward());
    _list.light.color = light.color * light.intensity;
    _list.light.ambientSky = light.ambientSky;
    _list.light.ambientGround = light.ambientGround;
}

void Renderer::ShowVideo(const VideoPlayer& player) {
    _list.hasVideo = true;
    _list.video.title = player.clip.title;
    _list.video.frame = player.clip.FrameAt(player.time());
    _list.video.alpha = std::clamp(player.cameraAlpha, 0.0f, 1.0f);
}

void Renderer::AddShadows() {
    // Last frame's pointers are stale once the draw list has been rebuilt.
    _casters.clear();
    _receivers.clear();
    for (const std::vector<MeshDraw>* pass : {&_list.opaque, &_list.transparentMeshes}) {
        for (const MeshDraw& draw : *pass) {
            if (draw.castsShadow) _casters.push_back(&draw);
            if (draw.receivesShadows) _receivers.push_back(&draw);
        }
    }
    blob_shadows::Add(_casters, _receivers, _list.light, _list.shadows);
}

void Renderer::AddMesh(const MeshRenderer& renderer) {
    if (!renderer.mesh) return;
    const Material& material = renderer.material();
    auto& pass = material.IsTransparent() ? _list.transparentMeshes : _list.opaque;
    MeshDraw& draw = pass.emplace_back();
    draw.mesh = renderer.mesh;
    draw.material = material;
    draw.world = renderer.transform().localToWorld();
    // Measured at the centre of the bounds, as the mesh's origin may lie off to one side; needs
    // the camera's view matrix already set.
    draw.viewDepth = ViewDepth(_list.view, math::Vec3(draw.world * math::Vec4(renderer.mesh->bounds().center(), 1.0f)));
    draw.castsShadow = renderer.castsShadow;
    draw.receivesShadows = renderer.receivesShadows;
    draw.object = renderer.object().ref();
}

void Renderer::AddParticles(const ParticleSystem& system) {
    const auto particles = system.particles();
    if (particles.empty()) return;
    ParticleDraw& draw = _list.particles.emplace_back();
    draw.texture = system.texture;
    draw.additive = system.additive;
    // All systems share one billboard array, and this draw covers a range of it: with 30
    // billboards present and 5 particles, entries 30 to 34.
    draw.first = static_cast<std::uint32_t>(_list.billboards.size());
    draw.count = static_cast<std::uint32_t>(particles.size());
    draw.object = system.object().ref();
    math::Vec3 centroid{0.0f};
    for (const Particle& p : particles) {
        _list.billboards.push_back({p.position, system.SizeOf(p), p.angle, system.ColorOf(p)});
        centroid += p.position;
    }
    // One depth for the whole system, at the mean position, so its particles are sorted against
    // meshes as a unit. The early return above keeps the divisor from being zero.
    draw.viewDepth = ViewDepth(_list.view, centroid / static_cast<float>(particles.size()));
}

void Renderer::SortTransparent() {
    // Only these small records are sorted; the mesh draws stay put, so the indices and the
    // pointers gathered for shadows still match.
    for (std::uint32_t i = 0; i < _list.transparentMeshes.size(); ++i) {
        _list.transparent.push_back({TransparentDraw::Kind::Mesh, i, _list.transparentMeshes[i].viewDepth});
    }
    for (std::uint32_t i = 0; i < _list.particles.size(); ++i) {
        _list.transparent.push_back({TransparentDraw::Kind::Particles, i, _list.particles[i].viewDepth});
    }
    // Ties keep the order of collection (std::sort, unlike stable_sort, needs no buffer).
    std::sort(_list.transparent.begin(), _list.transparent.end(), [](const TransparentDraw& a, const TransparentDraw& b) {
        // Farther first, so that nearer surfaces blend over what lies behind them.
        if (a.viewDepth != b.viewDepth) return a.viewDepth > b.viewDepth;
        if (a.kind != b.kind) return a.kind < b.kind;
        return a.index < b.index;
    });
}

void Renderer::CollectCanvas(const Canvas& canvas) {
    const GroupState groups = GroupState::Of(canvas.object());
    const math::Mat4 toScreen = canvas.CanvasToScreen();
    for (const Transform* child : canvas.transform().children()) {
        CollectElement(child->object(), canvas.rect(), toScreen, groups);
    }
}

void Renderer::CollectElement(Object& object, const UIRect& parentRect, const math::Mat4& parentToScreen,
                              const GroupState& above) {
    // A nested canvas is left to BuildFrame's loop over canvases; going into it here as well would
    // collect it twice.
    if (!object.activeSelf() || object.IsDestroyed() || object.GetComponent<Canvas>()) return;
    // Shrunk to nothing (a pop-up waiting in its pool, a card hidden at scale
    // zero), it shows nothing, and nor does anything under it.
    const math::Vec3 ownScale = object.transform().localScale();
    if (ownScale.x == 0.0f || ownScale.y == 0.0f) return;
    const RectTransform* element = object.GetComponent<RectTransform>();
    // Without a RectTransform there is no rectangle to hand down, so the whole branch is left out.
    if (element == nullptr) return;
    GroupState groups = above;
    if (const PanelGroup* group = element->group(); group != nullptr && group->enabled()) groups = above.Within(*group);
    const UIRect rect = element->RectIn(parentRect);
    const math::Mat4 toScreen = parentToScreen * element->LocalToParent(parentRect);
    // The matrix's first two columns are the element's axes on the screen: their lengths give the
    // scale and the x axis the angle. A first column of (0, 2) means doubled width and a quarter
    // turn.
    const math::Vec2 xAxis{toScreen[0]};
    const math::Vec2 yAxis{toScreen[1]};
    const math::Vec2 center{toScreen * math::Vec4((rect.min + rect.max) * 0.5f, 0.0f, 1.0f)};
    const math::Vec2 scale{glm::length(xAxis), glm::length(yAxis)};
    auto place = [&](UIDraw& draw) {
        draw.center = center;
        draw.size = rect.size() * scale;
        draw.rotation = std::atan2(xAxis.y, xAxis.x);
        draw.groupAlpha = groups.alpha;
        draw.object = object.ref();
    };
    if (const Image* image = element->image(); image != nullptr && image->enabled()) {
        // The reference holds only until the next NextUI call, which may move the records, so each
        // block finishes its draw before another is taken.
        UIDraw& draw = NextUI();
        place(draw);
        draw.kind = UIDraw::Kind::Image;
        draw.color = image->colour * math::Vec4(1.0f, 1.0f, 1.0f, groups.alpha);
        draw.sprite = image->sprite;
        draw.cornerRadius = image->cornerRadius * scale.y;
        draw.fill = image->fill;
        draw.fillAmount = image->fillAmount();
        // A reused record may still hold a label's text from an earlier frame.
        draw.text.clear();
    }
    if (const Label* label = object.GetComponent<Label>(); label != nullptr && label->enabled()) {
        UIDraw& draw = NextUI();
        place(draw);
        draw.kind = UIDraw::Kind::Label;
        draw.color = label->colour * math::Vec4(1.0f, 1.0f, 1.0f, groups.alpha);
        draw.sprite.clear();
        draw.text = label->text;
        draw.lineHeight = label->fontSize * scale.y;
        draw.alignment = label->alignment;
        draw.face = label->face;
        // The rim and the shadow fade with the text.
        const math::Vec4 groupFade{1.0f, 1.0f, 1.0f, groups.alpha * label->colour.a};
        draw.outline = label->outline * scale.y;
        draw.outlineColor = label->outlineColour * groupFade;
        // With w = 0 the offset is turned and scaled but not moved by the matrix.
        draw.shadowOffset = math::Vec2(toScreen * math::Vec4(label->shadowOffset, 0.0f, 0.0f));
        draw.shadowColor = label->shadowColour * groupFade;
    }
    for (const Transform* child : object.transform().children()) {
        CollectElement(child->object(), rect, toScreen, groups);
    }
}

UIDraw& Renderer::NextUI() {
    if (_uiCount == _list.ui.size()) _list.ui.emplace_back();
    return _list.ui[_uiCount++];
}
