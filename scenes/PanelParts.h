#pragma once
// Builders shared by the settings, administrator and level-end panels, in
// canvas units of the 1080 x 1920 reference screen.
#include <string>

#include "platform/math/Math.h"
#include "scenes/UiParts.h"

class Button;
class Object;
class PanelGroup;
class Scene;

inline constexpr math::Vec4 kPanelFace{0.14f, 0.08f, 0.24f, 1.0f};
inline constexpr math::Vec4 kPressFace{0.98f, 0.74f, 0.18f, 1.0f};
inline constexpr math::Vec4 kPressInk{0.22f, 0.12f, 0.05f, 1.0f};
inline constexpr math::Vec4 kQuietFace{0.3f, 0.22f, 0.42f, 1.0f};  // boxes and minor buttons on a panel
inline constexpr math::Vec4 kContinueFace{0.3f, 0.78f, 0.32f, 1.0f};

// A rounded plate of `colour` that takes touches, with a panel group that
// starts hidden (the panel's own before-first-frame step hides it properly).
PanelGroup& HiddenPanel(Scene& scene, std::string name, Object& parent, const Placement& at, math::Vec4 colour);
// A rounded button of `face` with `caption` centred on it (none when empty).
Button& CaptionedButton(Scene& scene, std::string name, Object& parent, const Placement& at, math::Vec4 face,
                        const std::string& caption, math::Vec4 ink = kPressInk);
// A sprite that only shows, filling `at`.
Object& SpriteElement(Scene& scene, std::string name, Object& parent, const Placement& at, const std::string& sprite,
                      math::Vec4 tint = kWhite);
