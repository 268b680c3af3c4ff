#pragma once
// How the preview looks at a built level: from straight above the middle
// of its road, high enough to show the whole road in the picture, with
// clip planes fitted close around the level so that surfaces a few
// hundredths apart (the road over the ground) stay apart in the depth
// buffer however long the level is.
#include "platform/math/Math.h"
#include "platform/render/Mesh.h"

class Camera;
class Object;

// World bounds of every mesh drawn under `root` (its own included); empty
// bounds at the origin when it draws none.
Bounds MeshBounds(const Object& root);

// Places `camera` above the segments under `level`, framing where each
// begins and ends with a margin for a screen of `screenPixels` (the road
// runs up the picture), then moves the near plane as far out and the far
// plane as far in as the level's meshes allow, with a margin of one unit.
void FrameLevel(Camera& camera, const Object& level, math::Vec2 screenPixels);
