#pragma once
// The game clock's speed as the director holds it during a restart (TimeScaleManager).
class ITimeScale {
public:
    // Negative and NaN scales are taken as 0.
    virtual void SetTimeScale(float value) = 0;
    // Back to the game's normal speed.
    virtual void RestoreTimeScale() = 0;

protected:
    ~ITimeScale() = default;
};
