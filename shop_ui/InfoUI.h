#pragma once
// Two pieces of the game screen: the pulsing tap-to-speed hint, and the
// discovery card shown the first time a coin of a new, higher level enters
// a slot (BoardEvents::CoinStacked). The card shows the coin's icon, "Coin Level N" and what the coin
// is worth; its continue button shrinks it away and pays a prize of
// 30 x the discovery level as ten money images that fly to the money
// counter and each pay a tenth on arrival, while the prize text counts up
// what has landed ("+60"). The card and the images run on the game clock.
// The images are made for the first prize and hidden after landing, to fly
// again with the next (more are made while a prize flies and another comes).
//
// The card is modal: from its appearance until it has shrunk away, a
// backdrop under it takes every touch, so only its continue button answers.
// It arrives with light rays turning behind the coin, the fanfare and a
// success vibration.
//
// The highest discovered level is stored under KEY_INT_DiscoveryLevel;
// every new level is reported to analytics as a completed level.
//
// While the board turns, the hint follows it: it goes at a tap and comes
// back only after 3 s without one (before the first tap it may show at
// once), so it does not blink under a tapping finger; it gives way to the
// start screen and to a running tutorial, so one instruction shows at a time.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "core/IInfoScreen.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UIEvent.h"

struct Settings;
class Object;
class Label;
class PanelGroup;
class Image;
class Button;
class RectTransform;
class Transform;

class InfoUI : public Component, public IInfoScreen {
public:
    // Scene references and data.
    const Settings* settings = nullptr;    // its iconSprites are the coin icons, by level - 1, cycling
    Object* tapToSpeedText = nullptr;      // the hint
    Object* discoveryTransform = nullptr;  // the card, hidden at scale 0 until a discovery
    Label* discoveryTitle = nullptr;
    Label* discoveryInfo = nullptr;
    Object* discoveryButton = nullptr;     // the continue button; its Button's press is bound at creation
    Image* discoveryIcon = nullptr;
    PanelGroup* discoveryBackdrop = nullptr;  // full screen under the card, taking touches; fades in and out with it
    Transform* discoveryRays = nullptr;    // on the card, behind the icon; turns for ever
    Label* prizeText = nullptr;            // the prize landed so far, shown while its images land
    std::string moneyImageTemplate;          // template of one money image, a UI element
    RectTransform* moneySpawnPosition = nullptr;   // parent and starting point of the money images
    RectTransform* moneyTargetPosition = nullptr;  // where they fly: the money counter

    void StartInfo() override;
    void StopInfo();
    void SetSpeedTextState(bool state);
    // Leaves the hint where it is.
    void MoveTapToSpeedUp() {}
    // Shows the card when `coinLevel` is above the discovery level, which
    // then rises by one (whatever the level), is stored and reported. A
    // discovery while the previous card shrinks away pays that card's prize first.
    void ShowDiscoveryPopup(int coinLevel);
    // Shrinks the card and its button away over 0.5 s and then pays the
    // prize; a second press before the next card is ignored.
    void ClickedContinueButton();
    // Ten money images, each paying prizeAmount / 10 (integer division).
    void EarnPrize(std::int32_t prizeAmount);

    // Listens to the board, then sets the card and the hint up.
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void BoardTapped();
    // Each physics step of the turning board, `secondsSinceTap` after the last tap.
    void BoardTurned(double secondsSinceTap);
    // A scene without the hint shows none.
    void ShowHint(bool shown);
    void SpawnMoneyImage(int index, std::int32_t share);
    // An idle image, or a new one when all are in flight; at the spawn point,
    // at the template's scale, active.
    RectTransform& TakeMoneyImage();
    void MakeMoneyImage();
    // Pays one image's share, counts it on the prize text and hides the image for the next prize.
    void PayShare(RectTransform& image, std::int32_t share);
    void HideCard(Object& card);

    std::vector<std::string> _coinIcons;
    std::vector<RectTransform*> _idleMoneyImages;  // children of moneySpawnPosition, inactive, longest idle first
    math::Vec3 _moneyImageScale{1.0f};  // the template's own
    math::Vec2 _moneyImageStart{0.0f};  // the template's anchored position
    std::int32_t _discoveryLevel = 1;
    bool _isClosing = false;  // the continue button was pressed for the card now shown
    std::int64_t _prizeLanded = 0;  // shown on the prize text
    int _imagesInFlight = 0;
    Ref<Button> _boundButton;
    UIEvent<>::ListenerId _pressListener = 0;
    bool _boardTapped = false;  // the board's turning time counts from a tap, not its start
    HookSubscription _coinStackedSubscription;
    HookSubscription _tappedSubscription;
    HookSubscription _turnedSubscription;
};
