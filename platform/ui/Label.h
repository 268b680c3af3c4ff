#pragma once
// A line of text on a UI element, set in one of the game's two faces and
// placed in the element's rect by its alignment. Labels take no touches: a
// control with a label is pressed through its image.
#include <string>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

// Where the text sits in the rect.
enum class TextAlignment { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

// Text: the plain face, with the widest glyph coverage. Display: a rounded,
// heavy face for titles, prices and figures (printable ASCII is what it is
// sure to have).
enum class FontFace { Text, Display };

class Label : public Component {
public:
    std::string text;
    float fontSize = 36.0f;             // canvas units: the height of a line
    math::Vec4 colour{0, 0, 0, 1.0f};  // red, green, blue, alpha, each 0..1
    TextAlignment alignment = TextAlignment::Centre;
    FontFace face = FontFace::Text;
    // A rim around every glyph, `outline` canvas units wide (0: none). The
    // renderer keeps it within an eighth of the font's em size.
    float outline = 0.0f;
    math::Vec4 outlineColour{0, 0, 0, 1.0f};
    // A copy of the text (with its outline) under it, moved by `shadowOffset`
    // canvas units; none while its alpha is 0.
    math::Vec2 shadowOffset{0.0f};
    math::Vec4 shadowColour{0, 0, 0, 0.0f};
};
