#pragma once
// The game scene: the director with every manager and screen it reaches,
// wired to the designer data. `data` is shared by reference and must
// outlive every scene built from it.
class Engine;
class GameData;
class Scene;

// Build index of the game scene; 0 is the start-up scene.
inline constexpr int kGameSceneIndex = 1;

// Fills a freshly made scene (the engine runs a builder inside an assembly
// scope, so every reference is set before any creation step runs).
void BuildGameScene(Scene& scene, GameData& data);
// Registers BuildGameScene under kGameSceneIndex.
void RegisterGameScene(Engine& engine, GameData& data);
