#pragma once
// A line of text on a UI element, set in the game's one font and placed in
// the element's rect by its alignment. Labels take no touches: a control
// with a label is pressed through its image.
#include <string>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

// Where the text sits in the rect.
enum class TextAlignment { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

class Label : public Component {
public:
    std::string text;
    float fontSize = 36.0f;             // canvas units: the height of a line
    math::Vec4 colour{0, 0, 0, 1.0f};  // red, green, blue, alpha, each 0..1
    TextAlignment alignment = TextAlignment::Centre;
};
