#pragma once
// The money counter: the player's money in the short money text, a coin
// icon that hops at every announcement of the wallet (also one that leaves
// the amount as it was), and the income per second the board announces.
// The first display, before the first frame, does not hop.
#include <cstdint>

#include "core/Hook.h"
#include "core/ICoinCountListener.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Label;
class RectTransform;
class CoinCountManager;

class CoinCountUI : public Component, public ICoinCountListener {
public:
    // Scene references.
    Label* coinCountText = nullptr;
    Label* incomeText = nullptr;
    RectTransform* coinIconTransform = nullptr;  // rests at anchored y 0; the hop rises from there

    void CoinCountUpdated(std::int32_t updatedCoinCount) override;
    // "$2.5 / Sec": one decimal, always a point.
    void SetIncome(float incomePerSecond);

    // Listens to the board's income.
    void OnCreate() override;
    // Shows the director's wallet's money and listens to the wallet.
    void OnBeforeFirstFrame() override;
    // Stops listening, unless the wallet has gone already.
    void OnDestroyed() override;

private:
    void UpdateCoinText(std::int32_t coinCount, bool animated);

    Ref<CoinCountManager> _wallet;  // the wallet listened to
    HookSubscription _incomeSubscription;
};
