/*
 * Builds common panel pieces by adding components to an element placed under its parent, and
 * returns the part a caller still has to wire or fill.
 */
#include "scenes/PanelParts.h"

#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelGroup.h"

PanelGroup& HiddenPanel(Scene& scene, std::string name, Object& parent, const Placement& at, math::Vec4 colour) {
    Object& panel = Element(scene, std::move(name), parent, at);
    Image& plate = panel.AddComponent<Image>();
    plate.colour = colour;
    plate.cornerRadius = 60.0f;
    PanelGroup& group = panel.AddComponent<PanelGroup>();
    // Zero alpha just makes the panel invisible; the two flags below keep it from reacting to
    // touches or holding them back from what lies beneath.
    group.SetAlpha(0.0f);
    group.interactable = false;
    group.blocksTouches = false;
    return group;
}

Button& CaptionedButton(Scene& scene, std::string name, Object& parent, const Placement& at, math::Vec4 face,
                        const std::string& caption, math::Vec4 ink) {
    Object& object = Element(scene, std::move(name), parent, at);
    Image& plate = object.AddComponent<Image>();
    plate.colour = face;
    // Half the height as radius gives fully round ends: a button 120 high gets a radius of 60 and
    // a caption of size 54.
    plate.cornerRadius = at.size.y * 0.5f;
    if (!caption.empty())
        Text(scene, "Caption", object, {.size = at.size}, at.size.y * 0.45f, TextAlignment::Centre, ink).text = caption;
    return object.AddComponent<Button>();
}

Object& SpriteElement(Scene& scene, std::string name, Object& parent, const Placement& at, const std::string& sprite,
                      math::Vec4 tint) {
    Object& object = Element(scene, std::move(name), parent, at);
    Picture(object, tint).sprite = sprite;
    return object;
}
