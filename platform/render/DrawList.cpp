#include "platform/render/DrawList.h"

void DrawList::Clear() {
    hasCamera = false;
    view = DrawView{};
    light = DrawLight{};
    opaque.clear();
    shadows.clear();
    transparentMeshes.clear();
    particles.clear();
    billboards.clear();
    transparent.clear();
    hasVideo = false;
    // The UI list is refilled in place by the renderer, so its strings keep their storage.
}
