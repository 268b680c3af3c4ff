#pragma once
// Small builders for the game screen's UI elements, in canvas units of the
// 1080 x 1920 reference screen.
#include <string>

#include "platform/math/Math.h"
#include "platform/ui/Label.h"

class Image;
class Object;
class Scene;

struct Placement {
    math::Vec2 anchor{0.5f};  // both anchors at one point of the parent
    math::Vec2 pivot{0.5f};
    math::Vec2 position{0.0f};
    math::Vec2 size{100.0f};
};

inline constexpr math::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr math::Vec4 kGold{1.0f, 0.78f, 0.2f, 1.0f};
// The game screen's header, in canvas units down from the safe area's top:
// the band's height, and the row of the money counter and settings button.
inline constexpr float kHeaderHeight = 360.0f;
inline constexpr float kHeaderRowTop = 176.0f;
inline constexpr float kHeaderRowHeight = 160.0f;

inline constexpr math::Vec4 kRim{0.16f, 0.07f, 0.02f, 1.0f};  // the dark outline of display text

// A new element under `parent`.
Object& Element(Scene& scene, std::string name, Object& parent, const Placement& at);
// Stretched over the whole parent.
Object& FullElement(Scene& scene, std::string name, Object& parent);
// Stretched over `canvas` less the screen's safe-area insets: a layer for
// what must stay clear of a phone's notch and home bar.
Object& SafeLayer(Scene& scene, std::string name, Object& canvas);
// A picture that only shows: a touch on it still reaches what is below.
Image& Picture(Object& object, math::Vec4 colour);
Label& Text(Scene& scene, std::string name, Object& parent, const Placement& at, float fontSize,
            TextAlignment alignment, math::Vec4 colour = kWhite);
// The look of titles, figures and prices: the display face with a dark rim
// `outline` canvas units wide and a soft shadow, readable on any background.
Label& Display(Label& label, float outline = 5.0f);
