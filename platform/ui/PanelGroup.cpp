#include "platform/ui/PanelGroup.h"

#include "platform/scene/Object.h"
#include "platform/ui/UnitInterval.h"

void PanelGroup::SetAlpha(float alpha) { _alpha = UnitInterval(alpha); }

GroupState GroupState::Within(const PanelGroup& group) const {
    return {alpha * group.alpha(), interactable && group.interactable, blocksTouches && group.blocksTouches};
}

GroupState GroupState::Of(const Object& element) {
    GroupState state;
    for (const Transform* t = &element.transform(); t != nullptr; t = t->parent()) {
        const PanelGroup* group = t->object().GetComponent<PanelGroup>();
        if (group != nullptr && group->enabled()) state = state.Within(*group);
    }
    return state;
}
