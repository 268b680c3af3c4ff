/*
 * Switches a renderer to its own material and ties its place in the draw list to being enabled.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/Engine.h"

void MeshRenderer::SetMaterial(Material material) {
    _own = std::move(material);
    _shared = nullptr;
}

void MeshRenderer::OnEnabledInHierarchy() { engine().renderer().Add(*this); }

void MeshRenderer::OnDisabledInHierarchy() { engine().renderer().Remove(*this); }
