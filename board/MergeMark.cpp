/*
 * Polls the board each frame and touches the mark only when the chosen slot differs from the
 * remembered one. The pulse is started once at creation and runs apart from that.
 */
#include "board/MergeMark.h"

#include "board/BoardManager.h"
#include "board/EntryPoint.h"
#include "platform/scene/Object.h"
#include "platform/scene/RequiredReferences.h"
#include "platform/tween/Tween.h"

void MergeMark::DeclareRequiredReferences(RequiredReferences& references) const {
    references.Need("MergeMark.boardManager", boardManager).Need("MergeMark.mark", mark);
}

void MergeMark::OnCreate() {
    tween::ScaleTo(mark->transform(), pulseScale, pulseSeconds)
        .Ease(Ease::InOutSine)
        .Loops(-1, LoopMode::BackAndForth);
}

void MergeMark::OnFrame() {
    const EntryPoint* chosen = boardManager->mergeablePoint();
    // Both start null, so until a first slot is chosen nothing here hides the mark; it has to
    // start inactive.
    if (chosen == _marked) return;
    _marked = chosen;
    Object& glow = *mark;
    if (chosen == nullptr) {
        glow.SetActive(false);
        return;
    }
    // Parent first, since the local position counts from the new slot, and activation last, so the
    // mark does not show at its old place.
    glow.transform().SetParent(&chosen->transform(), false);
    glow.transform().SetLocalPosition(placement);
    glow.SetActive(true);
}
