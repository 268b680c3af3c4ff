/*
 * Drives the victory chest through its closed, jumping and open states. SetImagePercentage shows
 * the closed chest and moves the cover; a low share then leads, through a tween's end and a
 * scheduled call, to ReachedTarget, whose own tween pays the coins and swaps the chests. The
 * delayed steps hold a handle to the component and stop if it is gone.
 */
#include "shop_ui/TargetChestUI.h"

#include "core/SceneReference.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "shop_ui/MoneyImages.h"

namespace {

constexpr int kChestMoney = 10;

template <typename T>
T& ChestField(T* reference, const char* field) {
    return Referenced(reference, "TargetChestUI", field);
}

}  // namespace

void TargetChestUI::SetImagePercentage(float percentage) {
    Image& cover = ChestField(grayChest, "grayChest");
    ChestField(openChest, "openChest").SetActive(false);
    ChestField(coloredChest, "coloredChest").SetActive(true);
    cover.object().SetActive(true);
    // Compared in double, so the float 0.99f, which is slightly more than 0.99, also takes this
    // branch.
    if (static_cast<double>(percentage) > 0.99) {
        tween::FillTo(cover, percentage, 0.0f);
        return;
    }
    tween::FillTo(cover, percentage, 0.75f).OnComplete([self = MakeRef(*this), percentage] {
        // Compared in float, so exactly 0.1f leaves the chest closed, while 0.09f opens it.
        if (percentage >= 0.1f) return;
        if (TargetChestUI* chest = self.get()) {
            chest->engine().scheduler().Invoke(chest, "ReachedTarget", 0.25f, [self] {
                if (TargetChestUI* reached = self.get()) reached->ReachedTarget();
            });
        }
    });
}

void TargetChestUI::ReachedTarget() {
    Object& colored = ChestField(coloredChest, "coloredChest");
    tween::PunchScale(colored.transform(), math::Vec3(0.25f), 0.75f, 10, 1.0f)
        .Ease(Ease::Linear)
        .OnComplete([self = MakeRef(*this)] {
            TargetChestUI* chest = self.get();
            if (chest == nullptr) return;
            chest->SpawnMonies();
            ChestField(chest->openChest, "openChest").SetActive(true);
            ChestField(chest->coloredChest, "coloredChest").SetActive(false);
            Image& cover = ChestField(chest->grayChest, "grayChest");
            cover.object().SetActive(false);
            // The hidden cover is refilled, so the next run's fill starts from a full cover.
            cover.SetFillAmount(1.0f);
        });
}

void TargetChestUI::SpawnMonies() {
    MoneyImages::Spawn(scene(), moneyImageTemplate, ChestField(moneySpawnPosition, "moneySpawnPosition"),
                       ChestField(moneyTargetPosition, "moneyTargetPosition"), kChestMoney);
}
