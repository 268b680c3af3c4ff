#pragma once
// A panel of the UI and everything below it, shown, faded and switched as
// one. Nested groups combine: the alpha multiplies, interactable holds only
// when every enclosing group is interactable, and a group that does not
// block touches lets touches through everything below it, whatever the
// groups below say. A disabled group, or one on an inactive object, counts
// as absent.
#include "platform/scene/Component.h"
#include "platform/tween/TweenValueTarget.h"

class Object;

// Animated through its alpha.
class PanelGroup : public Component, public TweenValueTarget {
public:
    bool interactable = true;   // controls below can be pressed and focused
    bool blocksTouches = true;  // images below take touches

    // Opacity, 0 (invisible) to 1; the renderer multiplies it into every
    // image and label below. Set values are kept within 0..1 (NaN gives 0).
    float alpha() const { return _alpha; }
    void SetAlpha(float alpha);

    math::Vec2 GetTweenValue(TweenChannel channel) const override;
    void SetTweenValue(TweenChannel channel, math::Vec2 value) override;
    const void* tweenIdentity() const override { return static_cast<const Component*>(this); }

private:
    float _alpha = 1.0f;
};

// What the panel groups enclosing one element add up to.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksTouches = true;

    // This state with one more group inside it.
    GroupState Within(const PanelGroup& group) const;
    // The combined state of the enabled groups on `element` and its ancestors.
    static GroupState Of(const Object& element);
};
