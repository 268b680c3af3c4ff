/*
 * Forwards level events to the publisher SDK, looking the engine up on each call, so no reference
 * to it is kept here.
 */
#include "core/Analytics.h"

#include <cstdint>

#include "platform/engine/Engine.h"

void Analytics::LevelStarted(int levelNo) {
    Engine::Current().publisherSdk().LevelStarted(static_cast<std::int64_t>(levelNo));
}

void Analytics::LevelCompleted(int levelNo, int /*score*/) {
    Engine::Current().publisherSdk().LevelCompleted(static_cast<std::int64_t>(levelNo));
}

void Analytics::LevelFailed(int levelNo, int /*score*/) {
    Engine::Current().publisherSdk().LevelFailed(static_cast<std::int64_t>(levelNo));
}
