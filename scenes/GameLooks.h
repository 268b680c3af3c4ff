#pragma once
// The game scene's meshes, textures and materials, made once in code from
// the template data. Renderers and coins borrow them, so the looks live as
// long as the game data that owns them; they neither move nor copy.
//
// Coins: a bevelled disc whose axis is the coin mesh's local z, so a coin
// mesh at rest (local rotation 0) stands on its edge in a slot's groove and
// one turned 90 degrees about x lies flat in the launcher's row. Each level
// has its own colour and its number, in rounded strokes, on both faces.
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

struct TemplateLibraryData;

class GameLooks {
public:
    explicit GameLooks(const TemplateLibraryData& templates);
    GameLooks(const GameLooks&) = delete;
    GameLooks& operator=(const GameLooks&) = delete;

    // Unit-sized shapes: an object's scale is its size in world units.
    MeshPtr coin;        // axis along local z
    MeshPtr board;       // a wide slab
    MeshPtr hub;
    MeshPtr disc;
    MeshPtr rimRing;
    MeshPtr fieldRing;
    MeshPtr box;
    MeshPtr sphere;
    MeshPtr quad;        // facing -z

    std::vector<Material> coinLevels;  // one per coin level, 1 to 16, in the level colours taken in turn
    Material boardWood;
    Material groove;
    Material brass;
    Material table;
    Material obstacle;
    Material fieldBase;   // the dark socket of a field not bought yet
    Material fieldGlow;   // an active field
    Material fieldCoin;   // the spinning money emblem over an active field
    Material fieldHalo;   // a soft star behind the emblem, turned to the camera
    Material launcherRail;
    Material landingMarker;
    Material mergeGlow;   // marks the slot the merge button would merge

    TexturePtr sparkle;  // a four-pointed star for particles

    // The fields' money emblem, `pixels` square: a green coin with a light
    // "$" (an S, the seven-segment 5, with a bar through it), dark beyond
    // its rim out to the corners. The page's icons are painted from it too.
    static TexturePtr PaintMoneyFace(int pixels);
};
