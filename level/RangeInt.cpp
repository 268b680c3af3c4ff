#include "level/RangeInt.h"

#include <limits>

#include "platform/engine/Engine.h"

std::int32_t RangeInt::RandomValue() const {
    Random& random = Engine::Current().random();
    if (max < std::numeric_limits<std::int32_t>::max()) return random.Range(min, max + 1);
    // max + 1 does not fit: draw over [min - 1, max) and shift up by one.
    if (min > std::numeric_limits<std::int32_t>::min()) return random.Range(min - 1, max) + 1;
    // The whole 32-bit range: the generator's span stops one short of it.
    return random.Range(min, max);
}
