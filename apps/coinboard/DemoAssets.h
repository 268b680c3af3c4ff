#pragma once
// The looks of the demo scene: meshes, textures and materials made once in
// code. Renderers borrow the materials, so the assets must outlive the scene.
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

struct DemoAssets {
    DemoAssets();

    // Meshes one unit across, so an object's scale is its width.
    MeshPtr coinMesh;
    MeshPtr coinFaceMesh;   // the raised middle of a coin's faces
    MeshPtr boardMesh;      // a thick slab
    MeshPtr stageMesh;      // the island under everything
    MeshPtr discMesh;
    MeshPtr ringMesh;
    MeshPtr rimMesh;        // a thin ring for the board's edge
    MeshPtr boxMesh;

    std::vector<Material> coinLevels;  // one look per coin level, used in turn
    std::vector<Material> coinFaces;   // the same, a shade deeper
    Material boardTop;
    Material slotWell;
    Material slotRing;
    Material rim;
    Material stage;
    Material pedestal;
    Material obstacle;
    Material incomeField;
    Material rail;

    TexturePtr sparkle;  // a four-pointed star for particles
};
