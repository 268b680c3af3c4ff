/*
 * Creates screen elements as child objects with a RectTransform and dresses them with pictures,
 * labels or a safe-area component. Element pins a box of a given size to one anchor point of its
 * parent, while FullElement ties the box to the parent's corners; Text builds on the first and
 * SafeLayer on the second. The builders return references, so calls can nest, such as Display
 * around Text.
 */
#include "scenes/UiParts.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"

Object& Element(Scene& scene, std::string name, Object& parent, const Placement& at) {
    Object& object = scene.Create(std::move(name), &parent.transform());
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = at.anchor;
    rect.pivot = at.pivot;
    rect.anchoredPosition = at.position;
    rect.size = at.size;
    return object;
}

Object& FullElement(Scene& scene, std::string name, Object& parent) {
    Object& object = scene.Create(std::move(name), &parent.transform());
    RectTransform& rect = object.AddComponent<RectTransform>();
    // With the anchors in opposite corners, size is added to the parent's own extent, so zero
    // matches the parent exactly.
    rect.anchorMin = math::Vec2(0.0f);
    rect.anchorMax = math::Vec2(1.0f);
    rect.size = math::Vec2(0.0f);
    return object;
}

Object& SafeLayer(Scene& scene, std::string name, Object& canvas) {
    Object& layer = FullElement(scene, std::move(name), canvas);
    layer.AddComponent<SafeArea>();
    return layer;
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

Label& Display(Label& label, float outline) {
    label.face = FontFace::Display;
    label.outline = outline;
    label.outlineColour = kRim;
    // The shadow drops by the rim's width: an outline of 5 gives an offset of (0, -5).
    label.shadowOffset = {0.0f, -outline};
    label.shadowColour = {0.0f, 0.0f, 0.0f, 0.45f};
    return label;
}
