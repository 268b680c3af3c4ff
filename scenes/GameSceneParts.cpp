/*
 * Fetches the parts component from the director's own object and hands it back by reference.
 */
#include "scenes/GameSceneParts.h"

#include "core/GameDirector.h"
#include "core/SceneReference.h"
#include "platform/scene/Object.h"

GameSceneParts& GameSceneParts::Of(const GameDirector& director) {
    return Referenced(director.object().GetComponent<GameSceneParts>(), "GameSceneParts", "the director's parts");
}
