#pragma once
// The turning board as the director drives it (BoardManager).
class IBoard {
public:
    // One tap's speed-up.
    virtual void IncreaseSpeed() = 0;
    // The board turns from the next physics step on once set.
    virtual void SetCoinTutorialCompleted(bool completed) = 0;
    // World height of the plane just over the board's face, where the sparks
    // of a tap show.
    virtual float TapPlaneHeight() const = 0;

protected:
    ~IBoard() = default;
};
