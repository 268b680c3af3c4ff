/*
 * Limits a group's opacity and folds all the enabled groups from an element up to the root into
 * one state.
 */
#include "platform/ui/PanelGroup.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/UnitInterval.h"

void PanelGroup::SetAlpha(float alpha) { _alpha = UnitInterval(alpha); }

math::Vec2 PanelGroup::GetTweenValue(TweenChannel channel) const {
    if (channel == TweenChannel::Alpha) return {_alpha, 0.0f};
    engine().log().Write("ui: panel group '" + object().name() + "' has only its alpha to animate");
    return math::Vec2(0.0f);
}

void PanelGroup::SetTweenValue(TweenChannel channel, math::Vec2 value) {
    if (channel == TweenChannel::Alpha) SetAlpha(value.x);
}

GroupState GroupState::Within(const PanelGroup& group) const {
    // Two nested groups at alpha 0.5 give 0.25; one false flag anywhere makes the result false.
    return {alpha * group.alpha(), interactable && group.interactable, blocksTouches && group.blocksTouches};
}

GroupState GroupState::Of(const Object& element) {
    // Starts neutral, so an element without groups is opaque and usable. Multiplication and "and"
    // make the walking order irrelevant.
    GroupState state;
    for (const Transform* t = &element.transform(); t != nullptr; t = t->parent()) {
        const PanelGroup* group = t->object().GetComponent<PanelGroup>();
        if (group != nullptr && group->enabled()) state = state.Within(*group);
    }
    return state;
}
