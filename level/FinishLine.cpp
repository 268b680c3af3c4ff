/*
 * Hands the line to the director before its first frame, and fades it on request by tweening its
 * material's alpha through a getter and a setter.
 */
#include "level/FinishLine.h"

#include "core/GameDirector.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/Log.h"
#include "platform/tween/Tween.h"

void FinishLine::OnBeforeFirstFrame() {
    if (GameDirector* director = GameDirector::instance()) director->finishLine = MakeRef(*this);
}

void FinishLine::FadeOutFinishLine() {
    // Tested here because Alpha and SetAlpha use the renderer without a test of their own.
    if (finishLineSpriteRenderer == nullptr) {
        engine().log().Write("level: finish line '" + object().name() + "' has no finishLineSpriteRenderer to fade");
        return;
    }
    tween::To(
        this, [this] { return Alpha(); }, [this](float alpha) { SetAlpha(alpha); }, 0.0f, 0.5f);
}

float FinishLine::Alpha() const { return finishLineSpriteRenderer->material().color.a; }

// The renderer draws its own copy from here on, so a shared look is not changed.
void FinishLine::SetAlpha(float alpha) {
    // Changes only the alpha of a copy, so the material's other values carry over.
    Material material = finishLineSpriteRenderer->material();
    material.color.a = alpha;
    finishLineSpriteRenderer->SetMaterial(material);
}
