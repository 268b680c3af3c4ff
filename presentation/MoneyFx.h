#pragma once
// The money pop-up: "+" and the amount, shown where it is started, turned
// to face the camera rig (the director's camera placement manager). It
// punches in from 60 % of its size, rises half a unit over `duration`
// seconds of game time, holds for the first 60 % of its life and fades out
// over the rest; then it goes back to the pop-up pool, still active, at
// scale zero.
//
// Payments that land on one spot while its pop-up is still holding are
// added into that pop-up's figure, so pop-ups never pile up on each other;
// one that lands while it fades ends it at once for a fresh one. What is
// shown is the only thing summed: every payment is paid by its caller.
#include <cstdint>
#include <string>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class Label;

class MoneyFx : public Component {
public:
    float duration = 1.0f;     // designer-set, game seconds
    Label* moneyText = nullptr;  // scene data: on the pop-up

    // Starts the pop-up at `position`, whether it is new or taken from the pool.
    void DoMoneyFx(math::Vec3 position, std::int32_t moneyAmount);
    // Adds `moneyAmount` to the figure shown and punches again; it keeps its
    // place and life. Only while IsHolding().
    void AddMoney(std::int32_t moneyAmount);
    // Running and not yet fading, started at `position`.
    bool IsHoldingAt(math::Vec3 position) const;
    // Running (holding or fading), started at `position`.
    bool IsRunningAt(math::Vec3 position) const;
    // Ends a running pop-up at once and hands it back to the pool.
    void Finish();
    // Hands a pop-up that is not running to the pool, idle at scale zero.
    void ReturnToPool();

    // "+850", "+1000", "+1.00K", "+2.50M", "+2.15B": amounts above 1000 are
    // divided in single precision and shown with two decimals.
    static std::string MoneyText(std::int32_t moneyAmount);

private:
    void PunchIn();
    void SetTextAlpha(float alpha);

    bool _running = false;
    bool _fading = false;
    math::Vec3 _origin{0.0f};
    std::int64_t _shownAmount = 0;  // wider than one payment: a sum must not wrap
    float _textAlpha = 1.0f;        // the label's own, before the fade
};
