#include "shop_ui/MultiplierUI.h"

#include <algorithm>
#include <cmath>

#include "core/SceneReference.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "shop_ui/MoneyImages.h"

namespace {

constexpr float kReadBackMargin = 1e-4f;  // coins: 0.0009 degrees

template <typename T>
T& MultiplierField(T* reference, const char* field) {
    return Referenced(reference, "MultiplierUI", field);
}

}  // namespace

int MultiplierUI::CoinCount(float zDegrees) {
    float z = std::fmod(zDegrees, 360.0f);
    if (z < 0.0f) z += 360.0f;
    if (z > 90.0f) z -= 360.0f;
    // The swing never leaves -90..90, but an end read back through a
    // rotation may land a hair outside; without the limit 90.00001 degrees
    // would wrap to -270 and pay a negative count.
    if (z < -180.0f) z += 360.0f;
    const float away = std::min(std::fabs(z), 90.0f);
    // An angle read back from a rotation is off by a few millionths of a
    // degree: 45 comes back as 45.00001, which would truncate to 5 coins,
    // not 6. The margin (a thousandth of a degree) absorbs that noise.
    return static_cast<int>(away / -9.0f + 11.0f + kReadBackMargin);
}

void MultiplierUI::StartRotatingArrow() {
    Transform& swinging = MultiplierField(arrow, "arrow");
    tween::Kill(swinging);
    swinging.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    tween::LocalRotateTo(swinging, {0.0f, 0.0f, -90.0f}, 2.0f, RotateMode::Beyond360)
        .Ease(Ease::InOutSine)
        .Loops(-1, LoopMode::BackAndForth);
    Button& claim = MultiplierField(claimButton, "claimButton");
    claim.interactable = true;
    tween::ScaleTo(claim.object().transform(), 1.0f, 1.0f).Ease(Ease::OutBounce);
}

void MultiplierUI::ClickedClaimButton() {
    Button& claim = MultiplierField(claimButton, "claimButton");
    if (!claim.interactable) return;
    Transform& swinging = MultiplierField(arrow, "arrow");
    tween::Kill(swinging);
    SpawnMonies(CoinCount(swinging.localEulerAngles().z));
    claim.interactable = false;
    tween::ScaleTo(claim.object().transform(), 0.0f, 1.0f).Ease(Ease::InBounce);
}

void MultiplierUI::SpawnMonies(int moneyCount) {
    MoneyImages::Spawn(scene(), moneyImageTemplate, MultiplierField(moneySpawnPosition, "moneySpawnPosition"),
                       MultiplierField(moneyTargetPosition, "moneyTargetPosition"), moneyCount);
}
