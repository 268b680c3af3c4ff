#pragma once
// The UI's pictures, painted in code into one texture when the renderer
// starts. Names an Image can use as its sprite:
//   "Coin1" … "Coin16"  a coin of that level with its number, in a colour of its own
//   "Hand"              a pointing hand, finger up (tutorials)
//   "Gear"              settings
//   "SoundOn", "SoundOff", "VibrationOn", "VibrationOff"
//   "Chest"             a treasure chest
//   "Arrow"             an arrow pointing up (turn the element to aim it)
//   "Circle"            a plain disc, for round buttons and badges
//   "Rays"              soft light rays from the centre (white: tint them)
//   "Banknote"          a green banknote, for money that flies
// Icons are white (tint them with the image's colour) with a soft shadow;
// coins and the chest carry their own colours.
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/math/Math.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/Texture.h"

struct SpriteRegion {
    math::Vec2 uvMin{0.0f};
    math::Vec2 uvMax{1.0f};
};

class SpriteAtlas {
public:
    static constexpr int kCellPixels = 128;
    static constexpr int kCoinLevels = 16;

    // Paints every sprite; `font` writes the coins' numbers (none without it).
    explicit SpriteAtlas(const FontAtlas& font);

    // The sprite's place in the texture, or null for an unknown name.
    const SpriteRegion* Find(std::string_view name) const;
    const TexturePtr& texture() const { return _texture; }

private:
    std::unordered_map<std::string, SpriteRegion> _regions;
    TexturePtr _texture;
};
