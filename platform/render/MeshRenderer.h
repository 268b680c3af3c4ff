#pragma once
// Draws a mesh at its object's world placement with one material. The
// material is either shared (borrowed designer data, drawn as it is at
// each frame) or the renderer's own copy; a new renderer draws its own
// white material until told otherwise.
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

class MeshRenderer : public Component {
public:
    MeshPtr mesh;                  // nothing is drawn without one
    bool castsShadow = true;       // a soft blob on the receiver below
    bool receivesShadows = false;  // blobs of casters above land on this mesh's top

    // Borrows `material`, which must outlive this renderer.
    void SetSharedMaterial(const Material& material) { _shared = &material; }
    // From now on the renderer draws its own copy of `material`.
    void SetMaterial(Material material);

    // The material drawn. Valid until the next Set… call.
    const Material& material() const { return _shared ? *_shared : _own; }
    // The borrowed material, or null while the renderer draws its own copy.
    const Material* sharedMaterial() const { return _shared; }

    // Joins and leaves the renderer's list.
    void OnEnabledInHierarchy() override;
    void OnDisabledInHierarchy() override;

private:
    const Material* _shared = nullptr;
    Material _own;
};
