/*
 * Runs the coin discovery card, the prize money that flies to the counter, and the tap hint, all
 * driven by board events. A newly reached coin level opens the card; its continue button shrinks
 * it, and the end of that shrink sends out the money images. Each image pays its share when it
 * lands and then goes back to an idle list for reuse. Much of the work happens in tween callbacks,
 * so the order of killing, completing and starting tweens matters. The hint is shown or hidden on
 * each board tap and turn.
 */
#include "shop_ui/InfoUI.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>

#include <fmt/format.h>

#include "board/BoardEvents.h"
#include "core/Analytics.h"
#include "core/CoinCountManager.h"
#include "core/GameDirector.h"
#include "core/IEffects.h"
#include "core/Persistence.h"
#include "core/SceneReference.h"
#include "core/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "presentation/AudioManager.h"
#include "shop_ui/MoneyText.h"
#include "shop_ui/RectPlacement.h"
#include "shop_ui/StartUI.h"
#include "shop_ui/TutorialUI.h"

namespace {

// Level 3 pays 3 * 30 = 90, which is 9 for each of the ten images.
constexpr std::int64_t kPrizePerDiscoveryLevel = 30;
constexpr int kMoneyImages = 10;

template <typename T>
T& InfoField(T* reference, const char* field) {
    return Referenced(reference, "InfoUI", field);
}

constexpr float kRaysTurnSeconds = 8.0f;
constexpr float kBackdropFadeSeconds = 0.3f;
constexpr float kPrizeShownSeconds = 1.2f;  // after the last image has landed
constexpr const char* kHidePrize = "HidePrize";
constexpr double kHintReturnSeconds = 3.0;  // the hint comes back this long after the last tap

// What the coin is, in the money counter's short form for large values:
// "Level 3 coin, worth 16". Written over `text` in place, so that the
// label's storage serves again.
void WriteCoinValueText(int coinLevel, std::string& text) {
    // The value is 4 to the power of level - 1, so level 3 gives 16. Level 16 still fits 32 bits
    // with 1,073,741,824; level 17 would be 4,294,967,296 and is capped. The cap is applied to the
    // double because converting an out-of-range double to an integer is undefined.
    const double value = std::ldexp(1.0, 2 * (coinLevel - 1));
    const auto amount = static_cast<std::int32_t>(std::min(value, double{std::numeric_limits<std::int32_t>::max()}));
    text.clear();
    fmt::format_to(std::back_inserter(text), "Level {} coin, worth {}", coinLevel, MoneyText::Format(amount));
}

GameDirector& InfoDirector() { return Referenced(GameDirector::instance(), "InfoUI", "GameDirector.instance"); }

// Silent in a scene without an audio manager.
void PlayInfoSound(SoundEffectKey soundEffectKey) {
    GameDirector* director = GameDirector::instance();
    if (director != nullptr && director->audioManager != nullptr) {
        director->audioManager->PlaySoundEffect(soundEffectKey);
    }
}

// Grows from scale 0 after a second and shows its object when it starts.
void Appear(Object& object, float duration, std::function<void()> alsoOnStart = {}) {
    // An earlier tween, such as the shrink from closing, would otherwise go on driving the same
    // scale.
    tween::Kill(object.transform());
    object.transform().SetLocalScale(math::Vec3(0.0f));
    tween::ScaleTo(object.transform(), 1.0f, duration)
        .Ease(Ease::OutBack)
        .Delay(1.0f)
        .OnStart([&object, alsoOnStart = std::move(alsoOnStart)] {
            // Runs when the delay is over, long after Appear has returned, so the object and
            // whatever alsoOnStart refers to must still exist then.
            object.SetActive(true);
            if (alsoOnStart) alsoOnStart();
        });
}

}  // namespace

void InfoUI::StartInfo() { SetSpeedTextState(true); }

void InfoUI::StopInfo() { SetSpeedTextState(false); }

void InfoUI::SetSpeedTextState(bool state) { InfoField(tapToSpeedText, "tapToSpeedText").SetActive(state); }

void InfoUI::ShowDiscoveryPopup(int coinLevel) {
    // A level gets its card once. The counter is at least 1, so coinLevel is 2 or more below this
    // line.
    if (_discoveryLevel >= coinLevel) return;
    Object& card = InfoField(discoveryTransform, "discoveryTransform");
    Object& button = InfoField(discoveryButton, "discoveryButton");
    // The earlier card's shrink pays its prize when it ends; ending it now
    // pays that prize before this card replaces it.
    if (_isClosing) {
        // Passing true completes the tween, which runs its OnComplete. This must come before the
        // counter goes up, because the prize is worked out from _discoveryLevel at that moment:
        // closing the level 2 card pays 60, but after the increment it would pay 90.
        tween::Kill(card.transform(), true);
        tween::Kill(button.transform(), true);
    }
    // Lowered here and not when the card has gone, so after one press the button does nothing more
    // until the next card.
    _isClosing = false;
    Analytics::LevelCompleted(coinLevel - 1, 0);
    ++_discoveryLevel;
    Persistence::SetInt(KeyForInt::DiscoveryLevel, _discoveryLevel);
    if (_coinIcons.empty()) {
        engine().log().Write("InfoUI: the settings list no coin icons; the card keeps its icon");
    } else {
        // The icons repeat when the levels outnumber them: with 5 icons, level 6 gives index 5 % 5
        // = 0, the first icon again.
        InfoField(discoveryIcon, "discoveryIcon").sprite =
            _coinIcons[static_cast<std::size_t>(coinLevel - 1) % _coinIcons.size()];
    }
    InfoField(discoveryTitle, "discoveryTitle").text = "Coin Level " + std::to_string(coinLevel);
    WriteCoinValueText(coinLevel, InfoField(discoveryInfo, "discoveryInfo").text);
    PanelGroup& backdrop = InfoField(discoveryBackdrop, "discoveryBackdrop");
    Appear(card, 0.5f, [&backdrop] {
        // The backdrop may still be fading out from the previous card; that fade would pull the
        // alpha back down.
        tween::Kill(backdrop);
        backdrop.SetAlpha(0.0f);
        backdrop.object().SetActive(true);
        tween::FadeTo(backdrop, 1.0f, kBackdropFadeSeconds);
        // A scene without an effects manager shows the card without the effect.
        if (IEffects* effects = InfoDirector().fxManager) effects->PlayDiscoveryFX();
    });
    Appear(button, 0.25f);
}

void InfoUI::ClickedContinueButton() {
    if (_isClosing) return;
    _isClosing = true;
    PlayInfoSound(SoundEffectKey::Button);
    Object& card = InfoField(discoveryTransform, "discoveryTransform");
    Object& button = InfoField(discoveryButton, "discoveryButton");
    // The card may outlive this component; the handle reads empty then.
    PanelGroup& backdrop = InfoField(discoveryBackdrop, "discoveryBackdrop");
    // Stops a fade-in that is still running, so that only one tween drives the alpha.
    tween::Kill(backdrop);
    tween::FadeTo(backdrop, 0.0f, 0.5f);
    tween::ScaleTo(card.transform(), 0.0f, 0.5f).OnComplete([self = MakeRef(*this), &card] {
        if (InfoUI* info = self.get()) {
            // The prize is read when the shrink ends, not at the press. kPrizePerDiscoveryLevel is
            // 64 bits wide, so the product cannot overflow before it is capped to the wallet's
            // 32-bit amounts.
            const std::int64_t prize = std::min<std::int64_t>(info->_discoveryLevel * kPrizePerDiscoveryLevel,
                                                              std::numeric_limits<std::int32_t>::max());
            info->EarnPrize(static_cast<std::int32_t>(prize));
            info->HideCard(card);
        } else {
            // Without the component no prize is paid, but the card must still go.
            card.SetActive(false);
        }
    });
    tween::ScaleTo(button.transform(), 0.0f, 0.5f).OnComplete([&button] { button.SetActive(false); });
}

void InfoUI::EarnPrize(std::int32_t prizeAmount) {
    // Integer division: a prize below the cap is a multiple of 30 and splits evenly, for example
    // 60 into ten shares of 6.
    for (int index = 0; index < kMoneyImages; ++index) SpawnMoneyImage(index, prizeAmount / kMoneyImages);
}

void InfoUI::HideCard(Object& card) {
    card.SetActive(false);
    InfoField(discoveryBackdrop, "discoveryBackdrop").object().SetActive(false);
}

void InfoUI::OnCreate() {
    _coinStackedSubscription =
        BoardEvents::CoinStacked.Subscribe([this](std::int32_t coinLevel) { ShowDiscoveryPopup(coinLevel); });
    _tappedSubscription = BoardEvents::Tapped.Subscribe([this] { BoardTapped(); });
    _turnedSubscription = BoardEvents::Turned.Subscribe([this](double sinceTap) { BoardTurned(sinceTap); });
    _coinIcons = InfoField(settings, "settings").iconSprites;
    const std::int32_t stored = Persistence::GetInt(KeyForInt::DiscoveryLevel);
    // Anything stored below 2 counts as level 1, so the first card is for level 2.
    _discoveryLevel = stored < 2 ? 1 : stored;
    tween::ScaleTo(InfoField(tapToSpeedText, "tapToSpeedText").transform(), 0.85f, 0.25f)
        .Loops(-1, LoopMode::BackAndForth);
    Button& pressed = Referenced(InfoField(discoveryButton, "discoveryButton").GetComponent<Button>(), "InfoUI",
                                 "discoveryButton's Button");
    // The listener's handle and the button are kept together, so that OnDestroyed can remove this
    // listener from the same button.
    _pressListener = pressed.onPress.AddListener([this] { ClickedContinueButton(); });
    _boundButton = MakeRef(pressed);
    // A full turn ends at the angle it began with, so with linear easing each restart joins on
    // without a visible jump.
    tween::LocalRotateTo(InfoField(discoveryRays, "discoveryRays"), {0.0f, 0.0f, -360.0f}, kRaysTurnSeconds,
                         RotateMode::Beyond360)
        .Ease(Ease::Linear)
        .Loops(-1, LoopMode::Restart);
    // Room for one prize's images; the list grows if prizes overlap and more are needed.
    _idleMoneyImages.reserve(kMoneyImages);
}

void InfoUI::BoardTapped() {
    _boardTapped = true;
    ShowHint(false);
}

// During the start screen or tutorial the hint is hidden. Otherwise it shows until the first tap,
// and after that only when more than 3 s have passed since the last one. In between neither branch
// runs, so the hint stays hidden as BoardTapped left it: 2 s after a tap nothing changes, at 3.1 s
// it returns.
void InfoUI::BoardTurned(double secondsSinceTap) {
    const GameDirector& director = InfoDirector();
    const bool startScreenUp = director.startUI != nullptr && director.startUI->IsShown();
    const bool tutorialRuns = director.tutorialUI != nullptr && director.tutorialUI->IsTutorialActive();
    if (startScreenUp || tutorialRuns) {
        ShowHint(false);
    } else if (!_boardTapped || secondsSinceTap > kHintReturnSeconds) {
        ShowHint(true);
    }
}

void InfoUI::ShowHint(bool shown) {
    if (tapToSpeedText != nullptr) tapToSpeedText->SetActive(shown);
}

void InfoUI::OnDestroyed() {
    if (Button* bound = _boundButton.get()) bound->onPress.RemoveListener(_pressListener);
}

// Pops up at a random offset from the spawn point, then flies to the money
// counter and pays its share on arrival.
void InfoUI::SpawnMoneyImage(int index, std::int32_t share) {
    RectTransform* target = &InfoField(moneyTargetPosition, "moneyTargetPosition");
    RectTransform& rect = TakeMoneyImage();
    Object& image = rect.object();
    // Counted at the spawn, so the count reaches zero only when the last image of all running
    // prizes has landed.
    ++_imagesInFlight;
    Random& random = engine().random();
    const float dx = random.Range(-150.0f, 150.0f);
    const float dy = random.Range(-100.0f, 100.0f);
    rect.anchoredPosition += math::Vec2(dx, dy);
    // The starts are 0.05 s apart. Each image then takes 0.25 s to pop, 0.25 s to wait and 0.5 s
    // to fly, so the first lands after 1 s and the tenth, delayed by 0.45 s, after 1.45 s.
    tween::ScaleTo(image.transform(), 1.25f, 0.25f)
        .Ease(Ease::OutBack)
        .Overshoot(5.0f)
        .Delay(static_cast<float>(index) * 0.05f)
        .OnComplete([self = MakeRef(*this), &rect, target, share] {
            // Worked out when the pop ends, from where the counter is on the screen at that time,
            // and converted to the image's own anchored coordinates, as the two positions may be
            // measured from different anchors.
            const math::Vec2 end = RectPlacement::AnchoredPositionAt(rect, RectPlacement::PivotOnScreen(*target));
            tween::AnchorPosTo(rect, end, 0.5f).Ease(Ease::Linear).Delay(0.25f).OnComplete([self, &rect, share] {
                if (InfoUI* info = self.get()) {
                    info->PayShare(rect, share);
                } else {
                    // With the component gone there is no idle list to return to, so the image is
                    // destroyed and its share is not paid.
                    rect.object().scene().Destroy(rect.object());
                }
            });
        });
}

RectTransform& InfoUI::TakeMoneyImage() {
    if (_idleMoneyImages.empty()) MakeMoneyImage();
    // The longest idle first: images fly in the order they were made and landed.
    RectTransform& rect = *_idleMoneyImages.front();
    _idleMoneyImages.erase(_idleMoneyImages.begin());
    // The last flight left the image at the counter and scaled to 1.25. Position and scale must be
    // put back, since SpawnMoneyImage adds its random offset to the current position.
    rect.anchoredPosition = _moneyImageStart;
    rect.transform().SetLocalScale(_moneyImageScale);
    rect.object().SetActive(true);
    return rect;
}

void InfoUI::MakeMoneyImage() {
    RectTransform& spawn = InfoField(moneySpawnPosition, "moneySpawnPosition");
    Object& image = engine().templates().Copy(moneyImageTemplate, scene(), &spawn.transform());
    RectTransform& rect = Referenced(RectTransform::Of(image), "InfoUI", "moneyImageTemplate's RectTransform");
    // The resting scale and position are read from the fresh copy before any tween touches it;
    // TakeMoneyImage restores them at each use.
    _moneyImageScale = image.transform().localScale();
    _moneyImageStart = rect.anchoredPosition;
    image.SetActive(false);
    _idleMoneyImages.push_back(&rect);
}

// The text pops at each landing and goes a moment after the last one.
void InfoUI::PayShare(RectTransform& image, std::int32_t share) {
    PlayInfoSound(SoundEffectKey::Pop);
    Referenced(InfoDirector().coinCountManager, "GameDirector", "coinCountManager").EarnCoins(share, MoneySource::Prize);
    image.object().SetActive(false);
    // The image becomes available again only now that its flight is over; listed earlier, it could
    // be taken twice.
    _idleMoneyImages.push_back(&image);
    Label& text = InfoField(prizeText, "prizeText");
    // The total runs on across landings, and across prizes that overlap: shares of 6 show 6, then
    // 12, up to 60. It is summed in 64 bits and capped only for display.
    _prizeLanded += share;
    text.text = fmt::format("+{}", MoneyText::Format(static_cast<std::int32_t>(
                                       std::min<std::int64_t>(_prizeLanded, std::numeric_limits<std::int32_t>::max()))));
    text.object().SetActive(true);
    // Completing the earlier punch brings the text back to its resting scale; a punch begun
    // halfway through another would settle at the wrong size.
    tween::Kill(text.transform(), true);
    tween::PunchScale(text.transform(), math::Vec3(0.25f), 0.25f, 6, 0.5f);
    Scheduler& scheduler = engine().scheduler();
    // A hide left waiting by an earlier prize would otherwise remove the text while new shares are
    // landing.
    scheduler.CancelInvoke(this, kHidePrize);
    if (--_imagesInFlight > 0) return;
    scheduler.Invoke(this, kHidePrize, kPrizeShownSeconds, [this] {
        InfoField(prizeText, "prizeText").object().SetActive(false);
        // Cleared together with the text, so the next prize counts from zero. An image that lands
        // before this runs cancels it and adds to the old total.
        _prizeLanded = 0;
    });
}
