#pragma once
// Plays a particle burst where the player taps the board: the pointer's ray
// meets the board's top plane, and the burst replays there (restarting if
// it was still playing). Taps that miss the board do nothing.
#include "platform/scene/Component.h"

class Camera;
class ParticleSystem;

class TapBurst : public Component {
public:
    Camera* camera = nullptr;           // scene references
    ParticleSystem* burst = nullptr;
    float boardTop = 0.0f;              // world height of the board's top
    float boardRadius = 1.0f;           // taps farther from the board's axis miss

    void OnFrame() override;
};
