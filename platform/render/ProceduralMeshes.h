#pragma once
// The engine's shapes, made in code. Every shape fits the unit box around
// the origin (radius 0.5 for round ones) so that an object's scale is its
// size in world units; round shapes turn about the local y axis.
#include "platform/render/Mesh.h"

namespace meshes {

// Upright cylinder of radius 0.5 and the given height, centred on the
// origin, with both rims rounded by `bevel` world units (0: sharp rims).
// Coins are short bevelled cylinders; a board is a wide one.
MeshPtr Cylinder(float height, float bevel, int segments = 32);
// Flat circle of radius 0.5 in the xz plane, facing +y.
MeshPtr Disc(int segments = 32);
MeshPtr Sphere(int rings = 12, int segments = 24);
// Unit cube centred on the origin.
MeshPtr Box();
// Ring about the y axis: outer radius 0.5, tube radius `thickness` (< 0.25).
// A tube count that is a multiple of 4 puts vertices on the outer edge.
MeshPtr Torus(float thickness, int segments = 32, int tubeSegments = 12);
// Unit square in the xy plane, facing -z (towards a camera that looks along +z).
MeshPtr Quad();

}  // namespace meshes
