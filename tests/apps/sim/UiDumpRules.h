#pragma once
// Rules a screen must keep, checked on a UiDump from outside the game. Each
// check lists what breaks it, one line per fault with its figures, so that
// a failing test says what to fix; an empty list means the rule holds.
//
// "Texts the player must read" are the visible texts that no opaque image
// hides, at least half opaque and at rest (drawn at 95 % of their laid-out
// size or more: a text scaling in or out is on its way, not read). Texts
// on their way still must not run over others.
#include <string>
#include <string_view>
#include <vector>

#include "apps/coinboard-sim/UiDump.h"
#include "platform/math/Math.h"

namespace ui_rules {

// Reference pixels: 13 CSS px on a phone 390 CSS px wide.
inline constexpr float kMinTextHeight = 36.0f;
// Contrast for small text, and for large text: bold text of 14 pt (18.7
// CSS px, about 60 reference px of line at 390 CSS px) or more.
inline constexpr float kSmallTextContrast = 4.5f;
inline constexpr float kLargeTextContrast = 3.0f;
inline constexpr float kLargeTextHeight = 60.0f;
// An outline at least this wide (reference px) stands between a text and
// whatever is behind it, so the text's contrast is against the outline.
inline constexpr float kLeastContrastingRim = 3.0f;

bool MustRead(const UiElement& element);
// Visible texts that no opaque image hides, at least half opaque, at any size.
bool ShowsText(const UiElement& element);
// WCAG 2 relative luminance of an sRGB colour, and the contrast ratio of two.
float RelativeLuminance(math::Vec3 srgb);
float ContrastRatio(math::Vec3 a, math::Vec3 b);

// Texts the player must read that are lower than `minHeight`.
std::vector<std::string> TextsTooSmall(const UiDump& dump, float minHeight = kMinTextHeight);
// Pairs of shown texts (ShowsText) whose lines overlap.
std::vector<std::string> OverlappingTexts(const UiDump& dump);
// Texts the player must read with too little contrast against what is seen
// behind them, or against their outline; labels of inactive controls are left out.
std::vector<std::string> LowContrastTexts(const UiDump& dump);
// Points of a grid over the whole screen (every `step` reference px) where
// the topmost element that takes touches is not under `owner` (an element
// name; its children count as its own), with what takes the touch there
// ("the board" when nothing does).
std::vector<std::string> TouchesNotTakenBy(const UiDump& dump, std::string_view owner, float step = 60.0f);
// Visible elements under `owner` (or `owner` itself).
bool IsShown(const UiDump& dump, std::string_view owner);

// Faults one to a line, indented, for a test's message.
std::string Lines(const std::vector<std::string>& faults);

}  // namespace ui_rules
