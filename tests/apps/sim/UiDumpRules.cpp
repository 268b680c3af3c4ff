/*
 * Turns a dump of the screen into lists of readable faults. ShowsText and MustRead decide which
 * texts count, and the checks for height, overlap and contrast filter the elements through one of
 * them before measuring. The touch check ignores texts and samples points over the canvas instead.
 * The functions keep no state and leave the dump unchanged, so they can run in any order.
 */
#include "tests/apps/sim/UiDumpRules.h"

#include <cmath>
#include <map>

#include <fmt/format.h>

namespace ui_rules {

namespace {

// The slash keeps siblings apart: "InfoLayer/Info" owns "InfoLayer/Info/ContinueButton" but not
// "InfoLayer/InfoBar". The length is compared first so that the index stays inside the name.
bool Within(std::string_view name, std::string_view owner) {
    return name == owner || (name.size() > owner.size() && name.starts_with(owner) && name[owner.size()] == '/');
}

std::string Describe(const UiElement& element) { return fmt::format("{} \"{}\"", element.name, element.text); }

// Undoes the sRGB curve for one channel in the range 0 to 1; luminance weights apply to linear
// light only.
float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

// The box is tested before the colour is read, as an element without text may have neither. Both
// opacities multiply: a text at 0.8 in an element at 0.6 comes to 0.48 and does not count as
// shown.
bool ShowsText(const UiElement& element) {
    return element.visible && element.textBox && !element.covered && element.textColour->a * element.alpha >= 0.5f;
}

bool MustRead(const UiElement& element) { return ShowsText(element) && element.scale >= 0.95f; }

float RelativeLuminance(math::Vec3 srgb) {
    return 0.2126f * Linear(srgb.r) + 0.7152f * Linear(srgb.g) + 0.0722f * Linear(srgb.b);
}

// The order of the colours does not matter. Black and white give 1.05 / 0.05 = 21, the highest
// ratio; equal colours give 1.
float ContrastRatio(math::Vec3 a, math::Vec3 b) {
    const float la = RelativeLuminance(a);
    const float lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The limit itself passes. The figure is rounded for print, so a text 35.96 px high is listed as
// 36.0.
std::vector<std::string> TextsTooSmall(const UiDump& dump, float minHeight) {
    std::vector<std::string> faults;
    for (const UiElement& element : dump.elements)
        if (MustRead(element) && element.textHeight < minHeight)
            faults.push_back(fmt::format("{} is {:.1f} px high", Describe(element), element.textHeight));
    return faults;
}

std::vector<std::string> OverlappingTexts(const UiDump& dump) {
    std::vector<const UiElement*> texts;
    for (const UiElement& element : dump.elements)
        if (ShowsText(element)) texts.push_back(&element);
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const UIRect& a = *texts[i]->textBox;
            const UIRect& b = *texts[j]->textBox;
            // Size of the shared area, zero or negative when the boxes are apart. Spans 100 to 200
            // and 180 to 300 share 20. Both directions must exceed 1 px, so boxes that merely
            // touch are no fault.
            const float across = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
            const float up = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
            if (across > 1.0f && up > 1.0f)
                faults.push_back(fmt::format("{} overlaps {} by {:.0f} x {:.0f} px", Describe(*texts[i]),
                                             Describe(*texts[j]), across, up));
        }
    }
    return faults;
}

std::vector<std::string> LowContrastTexts(const UiDump& dump) {
    std::vector<std::string> faults;
    for (const UiElement& element : dump.elements) {
        // The labels of a control that takes no presses now are dimmed on
        // purpose, as accessibility guidelines allow for inactive controls.
        if (!MustRead(element) || element.inactive) continue;
        // A line of exactly 60 px already counts as large and needs 3.0; one of 59 px needs 4.5.
        const float needed = element.textHeight >= kLargeTextHeight ? kLargeTextContrast : kSmallTextContrast;
        // A rim round every glyph is what the text stands on, whatever lies further behind.
        const bool rimmed = element.outlineColour && element.outline >= kLeastContrastingRim;
        // Against a rim, the text's and outline's own colours are compared with their alpha
        // dropped; without one, the colours as seen on the screen.
        const float ratio = rimmed ? ContrastRatio(math::Vec3(*element.textColour), math::Vec3(*element.outlineColour))
                                   : ContrastRatio(*element.textAsSeen, *element.backgroundAsSeen);
        if (ratio < needed) {
            // Scaled to 0 to 255; adding 0.5 below rounds to the nearest step, so 0.5 becomes
            // 127.5 and prints as 80.
            const math::Vec3 t = *element.textAsSeen * 255.0f;
            const math::Vec3 b = *element.backgroundAsSeen * 255.0f;
            faults.push_back(fmt::format("{} has {:.2f} : 1 (needs {:.1f}), #{:02x}{:02x}{:02x} on #{:02x}{:02x}{:02x}",
                                         Describe(element), ratio, needed, int(t.r + 0.5f), int(t.g + 0.5f),
                                         int(t.b + 0.5f), int(b.r + 0.5f), int(b.g + 0.5f), int(b.b + 0.5f)));
        }
    }
    return faults;
}

// `step` must be above zero or the loops never end. Points lie in the middle of each cell, at 30,
// 90, 150 and so on for 60, so an element narrower than a step can fall between them.
std::vector<std::string> TouchesNotTakenBy(const UiDump& dump, std::string_view owner, float step) {
    std::map<std::string, int> takers;  // what takes the touches the owner should have, and at how many points
    std::map<std::string, math::Vec2> example;
    for (float y = step * 0.5f; y < dump.canvasSize.y; y += step) {
        for (float x = step * 0.5f; x < dump.canvasSize.x; x += step) {
            std::string taker = "the board";
            // Elements are searched from the last to the first because later ones lie on top; the
            // first hit is what takes the touch.
            for (auto it = dump.elements.rbegin(); it != dump.elements.rend(); ++it) {
                if (it->takesTouches && it->rect.Contains({x, y})) {
                    taker = it->name;
                    break;
                }
            }
            if (Within(taker, owner)) continue;
            // Only the first point found for each taker is kept as its example, which also
            // guarantees an entry for every name reported below.
            if (++takers[taker] == 1) example[taker] = {x, y};
        }
    }
    std::vector<std::string> faults;
    for (const auto& [taker, points] : takers)
        faults.push_back(fmt::format("{} takes the touch at {} points, e.g. ({:.0f}, {:.0f})", taker, points,
                                     example[taker].x, example[taker].y));
    return faults;
}

// One visible descendant is enough. A name that matches nothing gives false, so a misspelt owner
// looks the same as a hidden one.
bool IsShown(const UiDump& dump, std::string_view owner) {
    for (const UiElement& element : dump.elements)
        if (element.visible && Within(element.name, owner)) return true;
    return false;
}

std::string Lines(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults) text += "  " + fault + "\n";
    return text;
}

}  // namespace ui_rules
