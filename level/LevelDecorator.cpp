/*
 * The spawners are gathered once in OnCreate, so UpdateLevelLength reaches only those active at
 * that moment and does nothing if it runs earlier; each is sized before it spawns.
 */
#include "level/LevelDecorator.h"

#include "level/GridObjectSpawner.h"
#include "platform/scene/Object.h"

void LevelDecorator::OnCreate() {
    std::vector<GridObjectSpawner*> found;
    object().GetComponentsInChildren(found);
    _gridObjectSpawners.clear();
    for (GridObjectSpawner* spawner : found)
        if (spawner->object().IsActiveInHierarchy()) _gridObjectSpawners.push_back(spawner);
}

void LevelDecorator::UpdateLevelLength(float length) {
    for (GridObjectSpawner* spawner : _gridObjectSpawners) {
        spawner->UpdateLength(length + 200.0f);
        spawner->SpawnObjects();
    }
}
