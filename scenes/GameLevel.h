#pragma once
// The game scene's level builder: the theme and collectable managers, with
// the director's level manager wired to them, to the settings and to the
// ground block, so that its SetUpLevel builds a level of data/levels under
// the scene's director. The coin-board flow never builds one. Nothing here
// runs a frame step or draws a random number until a level is built.
class GameData;
class GameDirector;
class GameSceneParts;
class Scene;
class TemplateLibrary;

// Registers the segment and level-object templates and the ground block;
// the copies borrow `data`.
void RegisterGameLevelTemplates(TemplateLibrary& templates, const GameData& data);

// Creates the theme and collectable managers in `scene` (inside its assembly
// scope) and hands them to the director, its effects manager and its level
// manager, which must be set.
void BuildLevelBuilder(Scene& scene, const GameData& data, GameDirector& director, const GameSceneParts& parts);
