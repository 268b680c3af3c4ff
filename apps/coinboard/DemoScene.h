#pragma once
// The scene the window shows until the game's own scenes exist: the title
// card fading into a turning board with stacks of coins of every level,
// the launcher's queue, two glowing income fields and a burst on each tap,
// under a small game UI.
class Scene;
struct DemoAssets;

// Fills `scene`; the renderers borrow materials from `assets`.
void BuildDemoScene(Scene& scene, const DemoAssets& assets);
