/*
 * Plays by looking at the screen before each frame and answering after drawn delays. Act offers
 * the frame to the card, then the shop, then the board, and stops at the first that claims it, so
 * a frame gets at most one touch. Notice gives each calling button a time and PressNoticed presses
 * the earliest one due. All draws share one generator, so an added or dropped draw shifts every
 * later one for the same seed.
 */
#include "apps/coinboard-sim/HumanPlayer.h"

#include <cmath>

#include "apps/coinboard-sim/GameScreen.h"
#include "apps/coinboard-sim/HumanTraits.h"
#include "apps/coinboard-sim/PlayerSight.h"
#include "core/GameDirector.h"

namespace {

constexpr HumanTraits kNewPlayer{};
constexpr float kTwoPi = 6.28318531f;

}  // namespace

HumanPlayer::HumanPlayer(GameScreen& screen, std::int32_t seed) : _screen(screen) {
    _mind.Seed(seed);
    // The first burst starts after a first look at the screen.
    _nextTap = Reaction();
    _tapsLeftInBurst = _mind.Range(kNewPlayer.burstFewestTaps, kNewPlayer.burstMostTaps + 1);
}

void HumanPlayer::Act(float seconds) {
    const GameDirector* director = GameDirector::instance();
    if (director == nullptr) return;
    if (ReadCard(seconds)) return;
    // Has to run before PressNoticed: it drops the times of buttons that stopped calling, so a
    // time that is left belongs to a button present in this frame.
    Notice(*director, seconds);
    if (PressNoticed(*director, seconds)) return;
    Tap(seconds);
}

bool HumanPlayer::ReadCard(float seconds) {
    const RectTransform* button = sight::CardContinueButton(_screen);
    if (button == nullptr) {
        _continueAt.reset();
        _pressedContinue = false;
        return false;
    }
    ForgetSightings();  // the card covers the shop; it is looked at afresh once the card has gone
    if (!sight::IsGrownIn(*button)) {
        // Growing in, or shrinking away after the press; a card that grows
        // in again is a new discovery.
        if (!_pressedContinue) _continueAt.reset();
        return true;
    }
    if (_pressedContinue) return true;
    // Drawn once per card, since a new draw each frame would keep moving the deadline. A card
    // grown at 12.0 s with a draw of 1.4 is pressed on the first frame at or after 13.4 s.
    if (!_continueAt) {
        _continueAt =
            seconds + _mind.Range(kNewPlayer.cardReadingShortestSeconds, kNewPlayer.cardReadingLongestSeconds);
    }
    if (seconds < *_continueAt) return true;
    _screen.Touch(GameScreen::CentreOf(*button));
    _pressedContinue = true;
    return true;
}

void HumanPlayer::Notice(const GameDirector& director, float seconds) {
    const UpgradeButton* pointedAt = sight::TutorialButton(director);
    if (pointedAt == nullptr) _followedTutorial.reset();
    const bool handCalls = pointedAt != nullptr && sight::IsTutorialHandShown(director) && !_followedTutorial;
    for (Sighting& sighting : _sightings) {
        const UpgradeButton* button = sight::ShopButton(director, sighting.key);
        const bool calls = sight::IsLit(button) || (handCalls && button == pointedAt);
        // A button that keeps calling keeps its first time; one that goes dark needs a fresh
        // reaction when it lights again.
        if (!calls)
            sighting.noticedAt.reset();
        else if (!sighting.noticedAt)
            sighting.noticedAt = seconds + Reaction();
    }
}

// With times 5.2 and 5.0 at 5.3 s, the second is pressed and both are drawn anew, to 5.6 s at the
// earliest. On a tie the earlier entry of _sightings wins.
bool HumanPlayer::PressNoticed(const GameDirector& director, float seconds) {
    Sighting* first = nullptr;
    for (Sighting& sighting : _sightings)
        if (sighting.noticedAt && *sighting.noticedAt <= seconds &&
            (first == nullptr || *sighting.noticedAt < *first->noticedAt))
            first = &sighting;
    if (first == nullptr) return false;
    const UpgradeButton* button = sight::ShopButton(director, first->key);
    _screen.Touch(sight::CentreOf(*button));
    // From the next Notice on the hand no longer counts, so an unlit button loses its time.
    if (button == sight::TutorialButton(director)) _followedTutorial = first->key;
    // The screen changes with the press: the person looks again.
    for (Sighting& sighting : _sightings)
        if (sighting.noticedAt) sighting.noticedAt = seconds + Reaction();
    return true;
}

void HumanPlayer::Tap(float seconds) {
    if (seconds < _nextTap) return;
    _screen.Touch(sight::BoardPoint(_screen));
    // A burst of 6 taps has 5 short gaps; the sixth brings the count to 0 and starts the rest.
    if (--_tapsLeftInBurst > 0) {
        _nextTap = seconds + _mind.Range(kNewPlayer.tapGapShortestSeconds, kNewPlayer.tapGapLongestSeconds);
        return;
    }
    _tapsLeftInBurst = _mind.Range(kNewPlayer.burstFewestTaps, kNewPlayer.burstMostTaps + 1);
    _nextTap = seconds + _mind.Range(kNewPlayer.restShortestSeconds, kNewPlayer.restLongestSeconds);
}

void HumanPlayer::ForgetSightings() {
    for (Sighting& sighting : _sightings) sighting.noticedAt.reset();
}

float HumanPlayer::Reaction() {
    // Box-Muller: a standard normal draw from two uniform ones (the first
    // kept off 0, whose logarithm has no value).
    const float unit = std::fmax(_mind.Value(), 1.0e-7f);
    const float normal = std::sqrt(-2.0f * std::log(unit)) * std::cos(kTwoPi * _mind.Value());
    // A normal draw of 0 gives the median, 0.8 s, and 1 gives about 1.32 s; 3 would give about
    // 3.59 s and is cut to 3.
    const float drawn = kNewPlayer.reactionMedianSeconds * std::exp(kNewPlayer.reactionLogSpread * normal);
    return std::fmin(std::fmax(drawn, kNewPlayer.reactionShortestSeconds), kNewPlayer.reactionLongestSeconds);
}
