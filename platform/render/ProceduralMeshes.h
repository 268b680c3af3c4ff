#pragma once
// The engine's shapes, made in code. Every shape fits the unit box around
// the origin (radius 0.5 for round ones) so that an object's scale is its
// size in world units; round shapes turn about the local y axis.
#include "platform/render/Mesh.h"

namespace meshes {

// Upright cylinder of radius 0.5 and the given height, centred on the
// origin, with both rims rounded by `bevel` world units (0: sharp rims).
// Coins are short bevelled cylinders; a board is a wide one.
MeshPtr Cylinder(float height, float bevel, int segments = 48);
// Flat circle of radius 0.5 in the xz plane, facing +y.
MeshPtr Disc(int segments = 48);
MeshPtr Sphere(int rings = 16, int segments = 32);
// Unit cube centred on the origin.
MeshPtr Box();
// Ring about the y axis: outer radius 0.5, tube radius `thickness` (< 0.25).
MeshPtr Torus(float thickness, int segments = 48, int tubeSegments = 16);
// Unit square in the xy plane, facing -z (towards a camera that looks along +z).
MeshPtr Quad();

}  // namespace meshes
