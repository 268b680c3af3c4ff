/*
 * Matches each cover to its button's tutorial lock on every frame while the blocker is active.
 */
#include "shop_ui/TutorialBlocker.h"

#include "core/SceneReference.h"
#include "platform/scene/Object.h"
#include "shop_ui/UpgradeButton.h"

void TutorialBlocker::OnFrame() {
    for (const Cover& entry : covers) {
        const UpgradeButton& button = Referenced(entry.button, "TutorialBlocker", "covers' button");
        Referenced(entry.cover, "TutorialBlocker", "covers' cover").SetActive(button.IsLockedForTutorial());
    }
}

// The covers are children of the buttons, not of the blocker, so they would stay visible without
// this.
void TutorialBlocker::OnDisabledInHierarchy() {
    for (const Cover& entry : covers) Referenced(entry.cover, "TutorialBlocker", "covers' cover").SetActive(false);
}
