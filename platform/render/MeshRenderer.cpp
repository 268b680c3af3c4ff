#include "platform/render/MeshRenderer.h"

void MeshRenderer::SetMaterial(Material material) {
    _own = std::move(material);
    _shared = nullptr;
}
