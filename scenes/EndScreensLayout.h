#pragma once
// The three level-end screens of the game screen, hidden and callable:
// victory (with the target chest and the swinging arrow), failure and the
// plain end screen. Their money images fly to `moneyTarget`, the money
// counter's coin.
#include <cstdint>

class EndUI;
class FailUI;
class GameDirector;
class Object;
class RectTransform;
class Scene;
class VictoryUI;

struct LevelEndScreens {
    VictoryUI* victoryUI = nullptr;
    FailUI* failUI = nullptr;
    EndUI* endUI = nullptr;
};

LevelEndScreens BuildLevelEndScreens(Scene& scene, Object& canvas, GameDirector& director, RectTransform& moneyTarget,
                                     std::int32_t levelNumbersToTarget);
