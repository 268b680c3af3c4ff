#pragma once
// The game screen's settings button (a gear at the top right), the settings
// panel it opens and the administrator panel behind it, built under
// `canvas` and wired to the managers the director holds.
class GameDirector;
class GameSceneParts;
class Object;
class Scene;
class SettingsUI;

SettingsUI& BuildSettingsPanels(Scene& scene, Object& canvas, GameDirector& director, const GameSceneParts& parts);
