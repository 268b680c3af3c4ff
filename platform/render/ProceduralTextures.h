#pragma once
// The engine's pictures, painted in code.
#include "platform/render/Texture.h"

namespace textures {

// A white four-pointed star with a soft glow on a clear ground, 64 pixels
// square: the sprite of sparkle and spark bursts.
TexturePtr Sparkle();

}  // namespace textures
