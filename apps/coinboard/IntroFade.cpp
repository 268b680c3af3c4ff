/*
 * Drives the title card's opacity and the UI's as complements, both from one count of unscaled
 * time.
 */
#include "apps/coinboard/IntroFade.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/render/VideoPlayer.h"
#include "platform/ui/PanelGroup.h"

void IntroFade::OnBeforeFirstFrame() {
    player->cameraAlpha = 1.0f;
    player->Play();
    hud->SetAlpha(0.0f);
}

void IntroFade::OnFrame() {
    if (!player->IsShowing()) return;
    _elapsed += engine().clock().unscaledDeltaTime();
    const float fade = std::clamp((_elapsed - holdSeconds) / fadeSeconds, 0.0f, 1.0f);
    // Smoothstep: with the defaults, 2.2 s elapsed gives fade 0.25 and a card alpha of 1 -
    // 0.15625, about 0.84.
    player->cameraAlpha = 1.0f - fade * fade * (3.0f - 2.0f * fade);
    hud->SetAlpha(1.0f - player->cameraAlpha);
    if (fade >= 1.0f) player->Stop();
}
