#pragma once
// Keeps a UI amount (an alpha, a fill) within 0..1; NaN gives 0, so a
// faulty animation or computation cannot leave a control unusable.

inline float UnitInterval(float value) {
    if (!(value > 0.0f)) return 0.0f;
    return value < 1.0f ? value : 1.0f;
}
