#pragma once
// The money images of the level-end rewards: each pops up at a random
// offset from its spawn point, one every 0.05 s, then flies to the money
// counter and pays one coin into the wallet as it arrives. They run on the
// game clock and belong to the scene, so they keep flying after the screen
// that made them is hidden.
#include <string>

class RectTransform;
class Scene;

class MoneyImages {
public:
    // `count` images of `moneyImageTemplate` (a UI element) made under
    // `spawnPosition`; each pays 1 to the director's wallet on arrival at
    // `targetPosition`, read when its flight starts. A count below 1 makes none.
    static void Spawn(Scene& scene, const std::string& moneyImageTemplate, RectTransform& spawnPosition,
                      RectTransform& targetPosition, int count);
};
