#pragma once
// The sim's own player: five times a second it looks at the screen and
// makes at most one touch, the first that applies of
//   1. the discovery card's continue button, once the card has grown;
//   2. the shop button the tutorial's hand points at;
//   3. the cheapest affordable useful purchase: a merge when the merge
//      button is enabled, more income while fields remain, a coin when no
//      paid coin is still on its way and some slot has room;
//   4. a tap on the board, which speeds it up.
class GameScreen;

class Autoplayer {
public:
    explicit Autoplayer(GameScreen& screen) : _screen(screen) {}

    // Before each frame, with the unscaled seconds simulated so far.
    void Act(float seconds);

private:
    bool PressContinue();
    bool PressTutorialButton();
    bool BuyCheapest();

    GameScreen& _screen;
    float _nextLook = 0.0f;
};
