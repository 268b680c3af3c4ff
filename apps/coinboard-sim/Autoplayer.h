#pragma once
// The sim's own player: about five times a second (every 0.1 to 0.3 s,
// drawn from its own generator, so each seed is a slightly different
// player while the game's generator is left alone) it looks at the screen
// and makes at most one touch, the first that applies of
//   1. the discovery card's continue button, once the card has grown;
//   2. the running tutorial's shop button;
//   3. the purchase its strategy picks among the affordable useful ones;
//   4. a tap on the board, which speeds it up.
//
// A purchase is useful when it changes the board: a merge when the merge
// button is enabled, more income while fields remain, and a coin only when
// none is still on its way and the next thing to pass under the landing spot
// once the coin arrives is a slot with room. A coin that meets a full slot
// or the obstacle is lost, so "some slot has room" is not enough.
//
// Strategies (coinboard-sim --strategy NAME):
//   cheapest         the cheapest useful purchase it can afford;
//   save-for-merges  a merge whenever the board has one ready, saving for it
//                    while it is unaffordable; else a coin; income only with
//                    the next merge's price left over after paying for it.
// (--strategy human is not this player but a model of a new person, HumanPlayer.h.)
#include <cstdint>
#include <optional>

#include "apps/coinboard-sim/AutoplayStrategy.h"
#include "platform/services/Random.h"

class GameScreen;
class GameDirector;
class UpgradeButton;

class Autoplayer {
public:
    // `strategy` is one of the two above (the human one is HumanPlayer's).
    explicit Autoplayer(GameScreen& screen, AutoplayStrategy strategy = AutoplayStrategy::Cheapest,
                        std::int32_t seed = 1);

    // Before each frame, with the unscaled seconds simulated so far.
    void Act(float seconds);

private:
    bool PressContinue();
    bool PressTutorialButton();
    // The strategy's purchase, or null to buy nothing now.
    const UpgradeButton* ChooseCheapest(const GameDirector& director) const;
    const UpgradeButton* ChooseSavingForMerges(const GameDirector& director) const;
    // The coin button when a coin bought now would land in a slot.
    const UpgradeButton* UsefulCoin(const GameDirector& director) const;
    void WatchBoard(const GameDirector& director, float seconds);

    GameScreen& _screen;
    AutoplayStrategy _strategy;
    Random _reaction;  // the time between two looks
    float _nextLook = 0.0f;
    // The board's turn as seen between two looks, in degrees per second
    // about the board's centre (the sign says which way it turns).
    std::optional<float> _lastBoardAngle;
    float _lastLookSeconds = 0.0f;
    float _boardDegreesPerSecond = 0.0f;
};
