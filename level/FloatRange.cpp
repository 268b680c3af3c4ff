/*
 * Draws from the running engine's shared generator, so a seeded level build repeats its values.
 */
#include "level/FloatRange.h"

#include "platform/engine/Engine.h"

float FloatRange::RandomValue() const { return Engine::Current().random().Range(min, max); }
