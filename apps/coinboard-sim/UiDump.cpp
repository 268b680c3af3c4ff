/*
 * Takes a snapshot of the UI as a player would see it and writes it as JSON. A walk down each
 * active canvas carries rects, transforms, group opacity and touch state from parent to child and
 * records the elements that show or take touches. A second pass then uses the order of that list
 * as the drawing order: what comes earlier lies behind an element, what comes later may cover it.
 * For text it also estimates the colour of the 3D world behind, so that the contrast of text and
 * background can be judged. Positions and sizes are in canvas units.
 */
#include "apps/coinboard-sim/UiDump.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/FontAtlas.h"
#include "platform/ui/Control.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toggle.h"
#include "scenes/ScreenAnchor.h"

namespace {

// Below this much opacity nothing of an element shows.
constexpr float kShowsFrom = 0.02f;
// From this much opacity an image hides what is drawn under it.
constexpr float kHidesFrom = 0.95f;

// The face the renderer sets a label in, each baked once for measuring.
const FontAtlas& MeasuringFont(FontFace face) {
    // Function statics, so each font is loaded once, on the first call, and then shared by all
    // dumps.
    static Log quiet(false);
    static const FontAtlas text(FontAtlas::DefaultFontPath(), quiet);
    static const FontAtlas display(FontAtlas::DisplayFontPath(), quiet);
    return face == FontFace::Display ? display : text;
}

// The first match wins, so the specific controls are tested before the general cases: a button
// with a label child must come out as a button, not as a panel.
std::string KindOf(const Object& object, const RectTransform& element) {
    if (object.GetComponent<TextField>() != nullptr) return "text field";
    if (object.GetComponent<Toggle>() != nullptr) return "toggle";
    if (object.GetComponent<Dropdown>() != nullptr) return "drop-down";
    if (object.GetComponent<Button>() != nullptr) return "button";
    if (object.GetComponent<Label>() != nullptr) return "label";
    if (element.group() != nullptr || !object.transform().children().empty()) return "panel";
    return "image";
}

// The box round a rect (in local units of `toCanvas`) in canvas units.
UIRect BoxRound(const UIRect& local, const math::Mat4& toCanvas) {
    // Starts inside out, so the first corner sets both ends. All four corners are needed because a
    // rotation can make any of them the outermost: a 2 by 2 square turned by 45 degrees gets a box
    // about 2.83 wide.
    UIRect box{math::Vec2(std::numeric_limits<float>::max()), math::Vec2(std::numeric_limits<float>::lowest())};
    for (math::Vec2 corner : {local.min, local.max, math::Vec2(local.min.x, local.max.y), math::Vec2(local.max.x, local.min.y)}) {
        const math::Vec2 at(toCanvas * math::Vec4(corner, 0.0f, 1.0f));
        box.min = glm::min(box.min, at);
        box.max = glm::max(box.max, at);
    }
    return box;
}

// Where the renderer sets the line of a label in its drawn box: measured
// width, aligned as the label says, one line height tall.
UIRect TextBoxIn(const UIRect& box, const Label& label, float lineHeight) {
    const FontAtlas& font = MeasuringFont(label.face);
    // The full box width stands in when the font could not be loaded.
    float width = box.size().x;
    if (font.IsLoaded()) {
        // The line height covers ascent plus descent, while the font is measured by its em size,
        // so the height is converted by the ratio of the baked font.
        const float em = lineHeight * font.bakeSize() / (font.ascent() + font.descent());
        width = font.MeasureWidth(label.text, em);
    }
    // The alignments run in rows of three: top, middle, bottom; left, centre, right.
    const int index = static_cast<int>(label.alignment);
    const int column = index % 3;
    const int row = index / 3;
    const math::Vec2 centre = (box.min + box.max) * 0.5f;
    // For example, a box from (0, 0) to (200, 100) with a text 120 wide and 40 high at index 4
    // (column 1, row 1) gives left 100 - 60 = 40 and bottom 50 - 20 = 30. The y axis points up, so
    // the top row hangs from max.y.
    const float left = column == 0 ? box.min.x : column == 2 ? box.max.x - width : centre.x - width * 0.5f;
    const float bottom = row == 0 ? box.max.y - lineHeight : row == 2 ? box.min.y : centre.y - lineHeight * 0.5f;
    return {{left, bottom}, {left + width, bottom + lineHeight}};
}

// Boxes that only share an edge do not overlap.
bool Overlaps(const UIRect& a, const UIRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// One element as the walk down a canvas sees it, passed to its children.
struct Space {
    UIRect rect;                  // the element's rect in its local units
    math::Mat4 toCanvas{1.0f};    // local units to canvas units
    GroupState groups;
    bool touchable = true;        // every enclosing group blocks touches and nothing collapsed
    bool inactive = false;        // within a control that takes no presses now
    std::string path;             // "" at the canvas
};

// Walks one canvas depth first and appends to a list shared by all canvases. Each level gets its
// own copy of Space, so a change made for one element reaches its descendants but not its
// siblings.
class Walker {
public:
    Walker(std::vector<UiElement>& out, const UIRect& canvasRect) : _out(out), _canvasRect(canvasRect) {}

    void Children(const Object& parent, const Space& above) {
        std::map<std::string, int> seen;
        for (const Transform* child : parent.transform().children()) {
            const Object& object = child->object();
            // Siblings of the same name are numbered from the second on: "Icon", then "Icon#2".
            // Hidden siblings are counted too, so a name does not shift when one before it is
            // switched off.
            const int count = ++seen[object.name()];
            const std::string name = count == 1 ? object.name() : object.name() + "#" + std::to_string(count);
            Visit(object, above, above.path.empty() ? name : above.path + "/" + name);
        }
    }

private:
    void Visit(const Object& object, const Space& above, const std::string& path) {
        // Returning here drops the whole subtree. A nested canvas is left out because Take starts
        // a separate walk from each active canvas the engine lists.
        if (!object.activeSelf() || object.IsDestroyed() || object.GetComponent<Canvas>() != nullptr) return;
        RectTransform* element = RectTransform::Of(object);
        if (element == nullptr) return;
        Space here{element->RectIn(above.rect), above.toCanvas, above.groups, above.touchable, above.inactive, path};
        // Only ever set, never cleared, so everything below a disabled control stays inactive.
        if (const Control* control = object.GetComponent<Control>(); control != nullptr && !control->interactable) {
            here.inactive = true;
        }
        if (const PanelGroup* group = element->group(); group != nullptr && group->enabled()) {
            here.groups = above.groups.Within(*group);
        }
        math::Vec3 scale = object.transform().localScale();
        ScreenAnchor* anchor = object.GetComponent<ScreenAnchor>();
        if (anchor != nullptr && anchor->enabled()) {
            // Held over its world object: where the camera sees it now, not
            // where the last drawn frame left it.
            const std::optional<ScreenAnchor::Place> place = anchor->PlaceNow();
            // With no place for it now, neither the element nor its children are recorded.
            if (!place) return;
            scale = place->scale;
            // Replaces the parent's transform instead of extending it, since the place is already
            // given in canvas units.
            here.toCanvas = glm::translate(math::Mat4(1.0f), math::Vec3(place->anchoredPosition, 0.0f)) *
                            glm::mat4_cast(object.transform().localRotation()) * glm::scale(math::Mat4(1.0f), scale);
        } else {
            here.toCanvas = above.toCanvas * element->LocalToParent(above.rect);
        }
        // An element scaled to nothing cannot be hit. Only its own scale is tested, because a
        // collapsed ancestor has already cleared the flag it hands down.
        here.touchable = above.touchable && here.groups.blocksTouches && std::abs(scale.x) > 1e-6f &&
                         std::abs(scale.y) > 1e-6f;
        // The parent must be recorded before its children: the later pass takes list order as
        // drawing order.
        Record(object, *element, here, anchor != nullptr);
        Children(object, here);
    }

    void Record(const Object& object, const RectTransform& element, const Space& here, bool anchored) {
        const Image* image = element.image() != nullptr && element.image()->enabled() ? element.image() : nullptr;
        const Label* label = object.GetComponent<Label>();
        // An empty or disabled label counts as none, so textBox and textColour are set together.
        // The later steps rely on this when they test only textBox.
        if (label != nullptr && (!label->enabled() || label->text.empty())) label = nullptr;
        UiElement out;
        out.name = here.path;
        out.kind = KindOf(object, element);
        out.rect = BoxRound(here.rect, here.toCanvas);
        out.alpha = here.groups.alpha;
        out.worldAnchored = anchored;
        out.inactive = here.inactive;
        // The length of the transformed y axis, which is the drawn height of one local unit
        // whatever the rotation. At a scale of 0.5, a font size of 40 gives a text height of 20.
        const float drawnHeight = glm::length(math::Vec2(here.toCanvas[1]));
        out.scale = drawnHeight;
        // Slivers of half a canvas unit or less count as not on screen.
        const bool onScreen = Overlaps(out.rect, _canvasRect) && out.rect.size().x > 0.5f && out.rect.size().y > 0.5f;
        bool shows = false;
        if (image != nullptr) {
            out.colour = image->colour;
            out.takesTouches = image->takesTouches && here.touchable;
            // The image's own alpha and the group's are multiplied: 0.5 in a group at 0.03 gives
            // 0.015, which is below the limit and does not show.
            shows = onScreen && image->fillAmount() > 0.0f && image->colour.a * out.alpha >= kShowsFrom;
        }
        if (label != nullptr) {
            out.text = label->text;
            out.textColour = label->colour;
            if (label->outline > 0.0f) {
                out.outline = label->outline;
                out.outlineColour = label->outlineColour;
            }
            out.textHeight = label->fontSize * drawnHeight;
            out.textBox = TextBoxIn(out.rect, *label, out.textHeight);
            shows = shows || (onScreen && out.textHeight >= 0.5f && label->colour.a * out.alpha >= kShowsFrom);
        }
        out.visible = shows;
        // An invisible image that takes touches is kept as well, because it can still catch a
        // press.
        if (shows || out.takesTouches) _out.push_back(std::move(out));
    }

    std::vector<UiElement>& _out;
    UIRect _canvasRect;
};

// A material's colour as it reads from afar: its texture's mean times its tint.
math::Vec3 MeanColour(const Material& material) {
    math::Vec3 colour(material.color);
    // Without texture pixels the tint alone is the colour.
    if (!material.texture || material.texture->rgba().empty()) return colour;
    const std::vector<std::uint8_t>& rgba = material.texture->rgba();
    math::Vec3 sum(0.0f);
    std::size_t count = 0;
    for (std::size_t at = 0; at + 3 < rgba.size(); at += 4 * 7) {  // every seventh texel is plenty
        sum += math::Vec3(rgba[at], rgba[at + 1], rgba[at + 2]) / 255.0f;
        ++count;
    }
    return colour * sum / static_cast<float>(count);
}

// The nearest opaque mesh the camera sees through a screen point, by its
// bounds, and its mean colour; else the background at that height.
math::Vec3 WorldColourAt(Scene& scene, math::Vec2 screenPoint, math::Vec2 screenPixels) {
    // The first active camera in scene order is used; without one the answer is black.
    const Camera* camera = nullptr;
    for (const auto& object : scene.objects()) {
        const Camera* found = object->GetComponent<Camera>();
        if (found != nullptr && found->IsActiveAndEnabled()) {
            camera = found;
            break;
        }
    }
    if (camera == nullptr) return math::Vec3(0.0f);
    const Ray ray = camera->ScreenPointToRay(screenPoint, screenPixels);
    float nearest = std::numeric_limits<float>::max();
    // The background is a vertical blend, from the bottom colour at y = 0 to the top colour at the
    // full screen height.
    math::Vec3 colour = glm::mix(math::Vec3(camera->backgroundBottom), math::Vec3(camera->backgroundTop),
                                 std::clamp(screenPoint.y / std::max(screenPixels.y, 1.0f), 0.0f, 1.0f));
    for (const auto& object : scene.objects()) {
        const MeshRenderer* mesh = object->GetComponent<MeshRenderer>();
        if (mesh == nullptr || !mesh->IsActiveAndEnabled() || !mesh->mesh || mesh->material().IsTransparent()) continue;
        const math::Mat4 toLocal = glm::inverse(object->transform().localToWorld());
        const math::Vec3 origin(toLocal * math::Vec4(ray.origin, 1.0f));
        // The direction is not normalised after the change to local space. That keeps the distance
        // along the ray in the same measure for every mesh, whatever its scale, so the enter
        // values can be compared below.
        const math::Vec3 direction(toLocal * math::Vec4(ray.direction, 0.0f));
        const Bounds& bounds = mesh->mesh->bounds();
        // Starting at 0 leaves out boxes wholly behind the ray's origin; an origin inside a box
        // enters at 0.
        float enter = 0.0f;
        float leave = std::numeric_limits<float>::max();
        for (int axis = 0; axis < 3 && enter <= leave; ++axis) {
            // A ray parallel to this pair of faces never crosses them, and dividing would blow up.
            // It misses if it starts outside them, which the negative leave records; otherwise
            // this axis sets no limit.
            if (std::abs(direction[axis]) < 1e-9f) {
                if (origin[axis] < bounds.min[axis] || origin[axis] > bounds.max[axis]) leave = -1.0f;
                continue;
            }
            float a = (bounds.min[axis] - origin[axis]) / direction[axis];
            float b = (bounds.max[axis] - origin[axis]) / direction[axis];
            if (a > b) std::swap(a, b);
            // The ray is inside the box only while it is between the faces on all three axes, so
            // the latest entry and the earliest exit count. Spans of 2 to 5, 3 to 6 and 1 to 4
            // leave 3 to 4, a hit at 3.
            enter = std::max(enter, a);
            leave = std::min(leave, b);
        }
        if (enter <= leave && enter < nearest) {
            nearest = enter;
            colour = MeanColour(mesh->material());
        }
    }
    return colour;
}

// Every image drawn before `index` that holds `point`, composited over the world there.
math::Vec3 ColourBehind(const std::vector<UiElement>& elements, std::size_t index, math::Vec2 point,
                        math::Vec3 world) {
    math::Vec3 colour = world;
    // Runs up to and including the element itself, because an element that has both an image and a
    // label shows its text on its own image.
    for (std::size_t i = 0; i <= index; ++i) {
        const UiElement& under = elements[i];
        if (!under.colour || !under.visible || !under.rect.Contains(point)) continue;
        if (i == index && !under.textBox) break;  // an image is not behind itself
        const float opacity = under.colour->a * under.alpha;
        colour = glm::mix(colour, math::Vec3(*under.colour), opacity);
    }
    return colour;
}

// The slash test keeps "Shop2" from counting as inside "Shop", while "Shop/Icon" does.
bool IsInside(const UiElement& inner, const UiElement& outer) {
    return inner.name.size() > outer.name.size() && inner.name.starts_with(outer.name) &&
           inner.name[outer.name.size()] == '/';
}

// Judges each element at one point, the centre of its text or else of its rect, so something lying
// over an edge only does not count as cover. Needs the complete list of all canvases, in drawing
// order.
void FindBackgroundsAndCover(Engine& engine, std::vector<UiElement>& elements, float canvasScale) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
        UiElement& element = elements[i];
        const UIRect& area = element.textBox ? *element.textBox : element.rect;
        const math::Vec2 centre = (area.min + area.max) * 0.5f;
        math::Vec3 background(0.0f);
        math::Vec3 text(0.0f);
        if (element.textBox) {
            // The world is looked up in screen pixels, hence the canvas scale; the elements are
            // compared in canvas units.
            const math::Vec3 world = WorldColourAt(engine.scene(), centre * canvasScale, engine.input().screenSize());
            background = ColourBehind(elements, i, centre, world);
            text = glm::mix(background, math::Vec3(*element.textColour), element.textColour->a * element.alpha);
            element.background = background;
        }
        for (std::size_t j = i + 1; j < elements.size(); ++j) {
            const UiElement& over = elements[j];
            // An element's own descendants are part of it and do not cover it.
            if (IsInside(over, element) || !over.visible || !over.colour || !over.rect.Contains(centre)) continue;
            const float opacity = over.colour->a * over.alpha;
            element.covered = element.covered || opacity >= kHidesFrom;
            // Whatever lies on top tints the text and its background alike, so their difference
            // shrinks with each layer: a cover of opacity 0.5 halves it.
            background = glm::mix(background, math::Vec3(*over.colour), opacity);
            text = glm::mix(text, math::Vec3(*over.colour), opacity);
        }
        if (!element.textBox) continue;
        element.textAsSeen = text;
        element.backgroundAsSeen = background;
    }
}

double Rounded(float value) { return std::round(static_cast<double>(value) * 100.0) / 100.0; }

// Writes x, y, width and height, not two corners: (10, 20) to (110, 60) becomes [10, 20, 100, 40].
nlohmann::json RectJson(const UIRect& rect) {
    return {Rounded(rect.min.x), Rounded(rect.min.y), Rounded(rect.size().x), Rounded(rect.size().y)};
}

template <typename Vec>
nlohmann::json ColourJson(const Vec& colour) {
    nlohmann::json channels = nlohmann::json::array();
    for (int i = 0; i < Vec::length(); ++i) channels.push_back(Rounded(colour[i]));
    return channels;
}

nlohmann::json ElementJson(const UiElement& element) {
    nlohmann::json out{{"name", element.name},
                       {"kind", element.kind},
                       {"text", element.text},
                       {"rect", RectJson(element.rect)},
                       {"scale", Rounded(element.scale)},
                       {"alpha", Rounded(element.alpha)},
                       {"visible", element.visible},
                       {"covered", element.covered},
                       {"takesTouches", element.takesTouches},
                       {"inactive", element.inactive},
                       {"worldAnchored", element.worldAnchored}};
    if (element.colour) out["colour"] = ColourJson(*element.colour);
    // These optionals are dereferenced unchecked, so an element with a textBox must have been
    // through FindBackgroundsAndCover first.
    if (element.textBox) {
        out["textBox"] = RectJson(*element.textBox);
        out["textHeight"] = Rounded(element.textHeight);
        out["textColour"] = ColourJson(*element.textColour);
        out["background"] = ColourJson(*element.background);
        out["textAsSeen"] = ColourJson(*element.textAsSeen);
        out["backgroundAsSeen"] = ColourJson(*element.backgroundAsSeen);
        if (element.outlineColour) {
            out["outline"] = Rounded(element.outline);
            out["outlineColour"] = ColourJson(*element.outlineColour);
        }
    }
    return out;
}

}  // namespace

// The background pass has to wait until every canvas is walked, since an element of a later canvas
// can cover one of an earlier canvas.
UiDump UiDump::Take(Engine& engine) {
    UiDump dump;
    dump.seconds = engine.clock().unscaledTime();
    dump.screenPixels = engine.input().screenSize();
    float canvasScale = 1.0f;
    for (const Canvas* canvas : engine.ui().canvases()) {
        if (!canvas->IsActiveAndEnabled()) continue;
        const Object& root = canvas->object();
        const bool main = root.name() == "Canvas";
        // The first canvas supplies the size and scale until the one named "Canvas" turns up,
        // which then replaces them.
        if (main || dump.canvasSize == math::Vec2(0.0f)) {
            dump.canvasSize = canvas->size();
            canvasScale = canvas->scaleFactor();
        }
        const GroupState groups = GroupState::Of(root);
        Walker walker(dump.elements, canvas->rect());
        // Paths in the main canvas start at its children; those in other canvases start with the
        // canvas name, which keeps the two apart. The root itself is not recorded.
        walker.Children(root, {canvas->rect(), math::Mat4(1.0f), groups, groups.blocksTouches, false, main ? "" : root.name()});
    }
    FindBackgroundsAndCover(engine, dump.elements, canvasScale);
    return dump;
}

std::string UiDump::Json() const {
    nlohmann::json elementsJson = nlohmann::json::array();
    for (const UiElement& element : elements) elementsJson.push_back(ElementJson(element));
    const nlohmann::json out{{"seconds", Rounded(seconds)},
                             {"screen", {Rounded(screenPixels.x), Rounded(screenPixels.y)}},
                             {"canvas", {Rounded(canvasSize.x), Rounded(canvasSize.y)}},
                             {"elements", elementsJson}};
    // Text that is not valid UTF-8 gets replacement characters; the library's default would throw
    // instead.
    return out.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::string> UiDump::Write(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write the UI dump to " + file.string() + ": " + std::strerror(errno);
    out << Json() << '\n';
    // The stream buffers its output, so a full disk may show only at the flush; the check has to
    // follow it.
    out.flush();
    if (!out) return "cannot write the UI dump to " + file.string() + ": " + std::strerror(errno);
    return std::nullopt;
}

// Takes the full path, such as "Shop/Icon#2". Null means the element was not recorded, which is
// also the case for one that neither shows nor takes touches. The pointer refers into elements and
// ends with that list.
const UiElement* UiDump::Find(std::string_view name) const {
    const auto found = std::find_if(elements.begin(), elements.end(), [name](const UiElement& e) { return e.name == name; });
    return found != elements.end() ? &*found : nullptr;
}
