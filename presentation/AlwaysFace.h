#pragma once
// Holds its object's forward axis on a fixed world direction every frame,
// up as near to world up as it can be. The scene must set a non-zero
// direction: the zero default gives no meaningful facing.
#include <cstdint>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class AlwaysFace : public Component {
public:
    math::Vec3 direction{0.0f};  // scene data, world space

    void OnFrame() override;

private:
    math::Vec3 _facedDirection{0.0f};
    std::uint64_t _facedVersion = 0;  // of the transform's world placement, when last faced
};
