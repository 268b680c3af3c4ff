#pragma once
// A headless engine with one canvas, and helpers that place elements on it
// by their bottom-left corner (anchors and pivot at the parent's bottom-
// left), so that on the reference screen a canvas unit is a screen pixel.
#include <string>

#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

struct UiScene {
    explicit UiScene(math::Vec2 screen = Canvas::referenceSize) {
        headless.engine().input().SetScreenSize(screen);
    }

    // An element with an image that takes touches.
    Object& AddPanel(std::string name, math::Vec2 corner, math::Vec2 size, Object* parent = nullptr) {
        Object& object = headless.scene().Create(std::move(name), &(parent ? *parent : canvasObject).transform());
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = math::Vec2(0.0f);
        rect.anchoredPosition = corner;
        rect.size = size;
        object.AddComponent<Image>();
        return object;
    }

    template <typename T>
    T& Add(std::string name, math::Vec2 corner, math::Vec2 size, Object* parent = nullptr) {
        return AddPanel(std::move(name), corner, size, parent).AddComponent<T>();
    }

    EventSystem& ui() { return headless.engine().ui(); }

    HeadlessEngine headless;
    Object& canvasObject = headless.scene().Create("canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
};
