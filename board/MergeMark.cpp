#include "board/MergeMark.h"

#include "board/BoardManager.h"
#include "board/EntryPoint.h"
#include "core/SceneReference.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"

void MergeMark::OnCreate() {
    tween::ScaleTo(Referenced(mark, "MergeMark", "mark").transform(), pulseScale, pulseSeconds)
        .Ease(Ease::InOutSine)
        .Loops(-1, LoopMode::BackAndForth);
}

void MergeMark::OnFrame() {
    const EntryPoint* chosen = Referenced(boardManager, "MergeMark", "boardManager").mergeablePoint();
    if (chosen == _marked) return;
    _marked = chosen;
    Object& glow = Referenced(mark, "MergeMark", "mark");
    if (chosen == nullptr) {
        glow.SetActive(false);
        return;
    }
    glow.transform().SetParent(&chosen->transform(), false);
    glow.transform().SetLocalPosition(placement);
    glow.SetActive(true);
}
