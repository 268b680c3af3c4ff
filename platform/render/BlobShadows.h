#pragma once
// Soft round shadows: each caster gets a dark ellipse on the highest
// receiver below its centre, the size of its footprint, growing wider and
// fainter as the caster rises, and pushed along the light's direction.
#include <span>
#include <vector>

#include "platform/render/DrawList.h"

namespace blob_shadows {

// Adds one shadow per caster that has a receiver below it.
void Add(std::span<const MeshDraw* const> casters, std::span<const MeshDraw* const> receivers, const DrawLight& light,
         std::vector<ShadowDraw>& out);

// Axis-aligned world bounds of a mesh draw.
Bounds WorldBounds(const MeshDraw& draw);

}  // namespace blob_shadows
