/*
 * Grows copies of a money image one after another, flies each to the target and pays one coin as
 * it lands. The spawning call only starts tweens and returns; payment and destruction follow later
 * from the end of each image's own tween chain, so no state is shared between images.
 */
#include "shop_ui/MoneyImages.h"

#include "core/CoinCountManager.h"
#include "core/GameDirector.h"
#include "core/SceneReference.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "presentation/AudioManager.h"
#include "shop_ui/RectPlacement.h"

namespace {

// Destroying comes last because the scene is reached through the image itself. A director without
// an audio manager still pays, just silently.
void PayOne(Object& image) {
    GameDirector& director = Referenced(GameDirector::instance(), "MoneyImages", "GameDirector.instance");
    if (director.audioManager != nullptr) director.audioManager->PlaySoundEffect(SoundEffectKey::Pop);
    Referenced(director.coinCountManager, "GameDirector", "coinCountManager").EarnCoins(1, MoneySource::MoneyImage);
    image.scene().Destroy(image);
}

void SpawnOne(Scene& scene, const std::string& moneyImageTemplate, RectTransform& spawn, RectTransform* target,
              int index) {
    Engine& engine = scene.engine();
    Object& image = engine.templates().Copy(moneyImageTemplate, scene, &spawn.transform());
    RectTransform& rect = Referenced(RectTransform::Of(image), "MoneyImages", "moneyImageTemplate's RectTransform");
    const float dx = engine.random().Range(-150.0f, 150.0f);
    const float dy = engine.random().Range(-100.0f, 100.0f);
    rect.anchoredPosition += math::Vec2(dx, dy);
    // Index 3 starts growing at 0.15 s, is full size at 0.4 s, waits until 0.65 s and lands at
    // 1.15 s.
    tween::ScaleTo(image.transform(), 1.25f, 0.25f)
        .Ease(Ease::OutBack)
        .Overshoot(5.0f)
        .Delay(static_cast<float>(index) * 0.05f)
        .OnComplete([&rect, target] {
            // Runs when the growth ends, so the raw target pointer must still be valid then.
            const math::Vec2 end = RectPlacement::AnchoredPositionAt(rect, RectPlacement::PivotOnScreen(*target));
            tween::AnchorPosTo(rect, end, 0.5f).Ease(Ease::Linear).Delay(0.25f).OnComplete([&rect] {
                PayOne(rect.object());
            });
        });
}

}  // namespace

void MoneyImages::Spawn(Scene& scene, const std::string& moneyImageTemplate, RectTransform& spawnPosition,
                        RectTransform& targetPosition, int count) {
    for (int index = 0; index < count; ++index) SpawnOne(scene, moneyImageTemplate, spawnPosition, &targetPosition, index);
}
