#pragma once
// The UI as the player sees it at one moment, read from the scene as plain
// records, for checks from outside the game (coinboard-sim --ui-dump, the
// script's `dump` step, the screen rules of the tests).
//
// Elements come in drawing order, bottom first: canvases in order of
// creation, each tree parent before its children. Every object that draws
// something or takes touches is one element; an element that takes touches
// is listed even when nothing of it shows (visible false), since it still
// decides where a touch goes. Places are in reference pixels, the canvas's
// units (1080 across, origin at the bottom-left, as a script's `tap` counts),
// whatever the screen's size. Labels held over a world object (the money
// pop-ups) are placed where the camera sees their object now, with its
// scale, even in a run that builds no draw list.
//
// Colours are 0..1 sRGB as authored. The colour behind a text is every
// image drawn under it at the text's centre, composited over the world
// there: the unlit base colour of the nearest mesh the camera sees at that
// point, else the camera's background. Sprites count as their tinted rect,
// textured meshes as their texture's mean colour.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/RectTransform.h"

class Engine;

struct UiElement {
    std::string name;  // object names from the canvas down, '/' between; "#2", "#3"... on later
                       // siblings of one name; elements of other canvases start with the canvas's name
    std::string kind;  // "button", "toggle", "text field", "drop-down", "label", "panel" (a group or an
                       // image with children) or "image"
    std::string text;  // of the element's label; empty without one
    UIRect rect;       // the box round the element as drawn (turned and scaled)
    std::optional<UIRect> textBox;         // the line of text: its measured width, its line height
    float textHeight = 0.0f;               // the line's height as drawn; 0 without text
    float scale = 1.0f;                    // drawn height against laid-out height (animations, anchors)
    std::optional<math::Vec4> textColour;  // the label's own
    float outline = 0.0f;                  // the rim round its glyphs, canvas units; 0 without one
    std::optional<math::Vec4> outlineColour;
    std::optional<math::Vec4> colour;      // the image's own
    std::optional<math::Vec3> background;  // behind the text, opaque
    // The text and its background as the eye gets them: the text over its
    // background, both under what is drawn above them (a dimming overlay).
    std::optional<math::Vec3> textAsSeen;
    std::optional<math::Vec3> backgroundAsSeen;
    float alpha = 1.0f;                    // the enclosing panel groups' alphas multiplied
    bool visible = false;                  // something of it shows on the screen
    bool covered = false;                  // its text's centre (else its own) lies under an opaque image
                                           // drawn later that is not one of its own children
    bool takesTouches = false;             // the pointer-over-UI raycast stops at it
    bool inactive = false;                 // within a control that takes no presses now (a locked or
                                           // unaffordable shop button)
    bool worldAnchored = false;            // held over a world object
};

class UiDump {
public:
    // The UI of the engine's scene now. Reads the scene; changes nothing.
    static UiDump Take(Engine& engine);

    // One JSON object: {"seconds", "screen": [w, h], "canvas": [w, h],
    // "elements": [...]}, rects as [x, y, width, height].
    std::string Json() const;
    // Writes Json() to `file`; the fault, naming the file, when it cannot.
    std::optional<std::string> Write(const std::filesystem::path& file) const;

    // The element called `name`, or null. Valid as long as the dump.
    const UiElement* Find(std::string_view name) const;

    float seconds = 0.0f;            // unscaled time of the moment
    math::Vec2 screenPixels{0.0f};
    math::Vec2 canvasSize{0.0f};     // reference pixels
    std::vector<UiElement> elements;
};
