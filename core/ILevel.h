#pragma once
// The game scene's level as the director and the panels reach it (LevelManager).
#include <cstdint>

class ILevel {
public:
    // 0 until SetInitialLevel; an administrator or override level may be below 1.
    virtual std::int32_t LevelNumber() const = 0;
    virtual void SetInitialLevel() = 0;
    // Removes the built level, if there is one, at the end of the frame.
    virtual void CleanUpLevel() = 0;

protected:
    ~ILevel() = default;
};
