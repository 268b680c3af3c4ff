/*
 * Builds UI elements in layers: Element and FullElement create an object under a parent and give
 * it a RectTransform, while Picture and Text put something visible on one. Text makes its own
 * element through Element, whereas Picture takes an object that already exists.
 */
#include "scenes/UiParts.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

Object& Element(Scene& scene, std::string name, Object& parent, const Placement& at) {
    Object& object = scene.Create(std::move(name), &parent.transform());
    RectTransform& rect = object.AddComponent<RectTransform>();
    // With both anchors on one point the rect does not stretch with the parent, so the size is the
    // element's own.
    rect.anchorMin = rect.anchorMax = at.anchor;
    rect.pivot = at.pivot;
    rect.anchoredPosition = at.position;
    rect.size = at.size;
    return object;
}

Object& FullElement(Scene& scene, std::string name, Object& parent) {
    Object& object = scene.Create(std::move(name), &parent.transform());
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = math::Vec2(0.0f);
    rect.anchorMax = math::Vec2(1.0f);
    // The anchors already span the parent from corner to corner, so a size of zero adds nothing to
    // that span.
    rect.size = math::Vec2(0.0f);
    return object;
}

Image& Picture(Object& object, math::Vec4 colour) {
    Image& image = object.AddComponent<Image>();
    image.colour = colour;
    image.takesTouches = false;
    return image;
}

Label& Text(Scene& scene, std::string name, Object& parent, const Placement& at, float fontSize,
            TextAlignment alignment, math::Vec4 colour) {
    Label& label = Element(scene, std::move(name), parent, at).AddComponent<Label>();
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.colour = colour;
    return label;
}
