#pragma once
// What a level build made, as the JSON that level-preview prints: the
// sequence, each segment with its placement and size, the level length,
// the ground blocks, how many objects each decorator spawner placed, and
// the collectables found in the built level.
#include <nlohmann/json.hpp>

class LevelManager;

// Reads the manager's last build; it must have one.
nlohmann::json DescribeLevel(const LevelManager& manager);
