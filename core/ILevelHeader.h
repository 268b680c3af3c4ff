#pragma once
// The level header as the director drives it (ProgressBarUI).
class ILevelHeader {
public:
    // Shows `currentLevel` and the one after it.
    virtual void UpdateLevel(int currentLevel) = 0;

protected:
    ~ILevelHeader() = default;
};
