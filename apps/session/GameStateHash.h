#pragma once
// What a replay compares frame by frame: a hash of the money, the board's
// rotation, every slot's stack (coin levels in order) and the shared random
// generator's state. Outside the game scene only the generator counts.
#include <cstdint>

class Engine;

std::uint32_t GameStateHash(Engine& engine);
