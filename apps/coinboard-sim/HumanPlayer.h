#pragma once
// A model of a new person playing, for coinboard-sim --autoplay --strategy
// human. It acts before every frame and makes at most one touch:
//   - the discovery card: once the card has grown in, the person reads it
//     for a drawn second or two and presses Continue; while the card shows
//     nothing else is touched;
//   - a shop button that lit up (became pressable), or the one the
//     tutorial's hand has just appeared under, is noticed after a drawn
//     reaction time and then pressed. Of several, the one noticed first is
//     pressed first; after each press the person looks again, so every
//     button still lit is noticed anew. The hand is followed once per
//     tutorial: a press the shop refuses (the money is short) is not
//     repeated until the button lights up;
//   - else the board is tapped, in bursts of quick taps with rests between.
// The person knows nothing of where the slots are, so a coin bought at the
// wrong moment meets a full slot or the obstacle and is lost.
//
// Every draw comes from the player's own generator, seeded with the run's
// seed, so each seed is another person and the game's generator sees only
// the touches. The numbers drawn from are in HumanTraits.h.
#include <array>
#include <cstdint>
#include <optional>

#include "core/PersistenceKeys.h"
#include "platform/services/Random.h"

class GameDirector;
class GameScreen;

class HumanPlayer {
public:
    HumanPlayer(GameScreen& screen, std::int32_t seed);

    // Before each frame, with the unscaled seconds simulated so far.
    void Act(float seconds);

private:
    // A shop button and when the person will have noticed it, while it calls.
    struct Sighting {
        KeyForInt key;
        std::optional<float> noticedAt;
    };

    // True while the discovery card shows: the person reads it and
    // touches nothing else.
    bool ReadCard(float seconds);
    void Notice(const GameDirector& director, float seconds);
    // True when it pressed the button noticed first.
    bool PressNoticed(const GameDirector& director, float seconds);
    void Tap(float seconds);
    void ForgetSightings();

    float Reaction();

    GameScreen& _screen;
    Random _mind;
    std::array<Sighting, 3> _sightings{{{KeyForInt::MergeCoinsLevel, {}},
                                        {KeyForInt::AddCoinLevel, {}},
                                        {KeyForInt::IncomeUpgrade, {}}}};
    // The running tutorial whose button the person has pressed: its hand
    // no longer calls.
    std::optional<KeyForInt> _followedTutorial;
    std::optional<float> _continueAt;  // the card is read by then
    bool _pressedContinue = false;     // for the card now shown
    float _nextTap = 0.0f;
    int _tapsLeftInBurst = 0;
};
