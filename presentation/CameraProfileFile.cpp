/*
 * Carries edited camera placements from memory back into the JSON data file. Each save reads the
 * file afresh, parses it into a document that keeps the order of its keys, patches the vectors
 * that moved and prints the result with a layout writer of its own. The patching works on text
 * alone, so its checks have all passed before the disk is written; a refusal comes back as a
 * reason, which the writing step logs.
 */
#include "presentation/CameraProfileFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/services/Log.h"

namespace {

using ProfileJson = nlohmann::ordered_json;

// Half a step of the third decimal: against a three-decimal number in the file, a smaller change
// would round back to that number.
constexpr float kUnmoved = 0.0005f;  // world units or degrees; also the rounding of written numbers

// A number as the data files write it: three decimals at most, a whole
// number without a fraction.
ProfileJson FileNumber(float value) {
    // The float nearest 11.6 is about 11.6000004; rounding 11600.0004 to 11600 in double and
    // dividing again gives a number that prints as 11.6.
    const double rounded = std::round(static_cast<double>(value) * 1000.0) / 1000.0;
    // Stored as an integer, 9 prints without a trailing ".0". The bound keeps the conversion
    // within the integer's range and turns infinity away; NaN already fails the comparison.
    if (rounded == std::trunc(rounded) && std::abs(rounded) < 1e9) return static_cast<std::int64_t>(rounded);
    return rounded;
}

// Puts `value` into the vector under `key`, component by component, where
// it moved from what the file says (a left-out key or component reads as
// `fallback`, the field's default).
void PutVector(ProfileJson& profile, const char* key, math::Vec3 value, math::Vec3 fallback) {
    static constexpr const char* kAxes[] = {"x", "y", "z"};
    // A placeholder for the components to go into; it is erased at the end if none of them moved.
    if (!profile.contains(key)) profile[key] = ProfileJson::object();
    ProfileJson& vector = profile[key];
    bool moved = false;
    for (int axis = 0; axis < 3; ++axis) {
        const ProfileJson* written = vector.contains(kAxes[axis]) ? &vector[kAxes[axis]] : nullptr;
        const double before = written != nullptr && written->is_number() ? written->get<double>() : fallback[axis];
        // Skipping keeps the number in the file as it stands, so the tiny gap between a float and
        // its decimal text does not count as an edit.
        if (std::abs(value[axis] - before) < kUnmoved) continue;
        vector[kAxes[axis]] = FileNumber(value[axis]);
        moved = true;
    }
    if (!moved && vector.empty()) profile.erase(key);  // left out before, and still the default
}

bool IsPlainValue(const ProfileJson& value) { return !value.is_object() && !value.is_array(); }

// The layout of the data files: four spaces a level; an object or array
// whose members are all plain values on one line, {"x": 0, "y": 11.6}.
void AppendInDataLayout(const ProfileJson& value, int depth, std::string& text) {
    const bool container = value.is_object() || value.is_array();
    // The library's dump does the quoting and escaping of plain values, and prints empty
    // containers as {} or [].
    if (!container || value.empty()) {
        text += value.dump();
        return;
    }
    // Decided for each container by itself: a vector of three numbers stays on one line, while the
    // profile around it, holding that vector, is spread over several.
    const bool oneLine = std::all_of(value.begin(), value.end(), IsPlainValue);
    const std::string inner(static_cast<std::size_t>(depth + 1) * 4, ' ');
    text += value.is_object() ? '{' : '[';
    bool first = true;
    for (auto member = value.begin(); member != value.end(); ++member) {
        text += first ? "" : ",";
        if (oneLine) text += first ? "" : " ";
        else text += "\n" + inner;
        // Wrapping the key in a JSON value gets it quoted and escaped by dump. Array members have
        // no key to ask for.
        if (value.is_object()) text += ProfileJson(member.key()).dump() + ": ";
        AppendInDataLayout(*member, depth + 1, text);
        first = false;
    }
    if (!oneLine) text += "\n" + std::string(static_cast<std::size_t>(depth) * 4, ' ');
    text += value.is_object() ? '}' : ']';
}

}  // namespace

std::optional<std::string> CameraProfileFile::WithPlacements(std::string_view fileText,
                                                            const CameraPlacementProfileLibrary& library,
                                                            std::string& whyNot) {
    // The last argument turns exceptions off, so malformed text yields a discarded value to test
    // for.
    ProfileJson document = ProfileJson::parse(fileText, nullptr, false);
    if (document.is_discarded()) {
        whyNot = "it is not JSON";
        return std::nullopt;
    }
    const auto& profiles = library.cameraPlacementProfiles;
    ProfileJson* written = document.is_object() && document.contains("cameraPlacementProfiles")
                        ? &document["cameraPlacementProfiles"]
                        : nullptr;
    // File entries and loaded profiles are paired by index below, so a differing count would put
    // placements into the wrong entries or run past the end.
    if (written == nullptr || !written->is_array() || written->size() != profiles.size()) {
        whyNot = "it no longer holds the " + std::to_string(profiles.size()) + " profiles the game loaded";
        return std::nullopt;
    }
    const CameraPlacementProfile defaults;
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        ProfileJson& profile = (*written)[i];
        if (!profile.is_object()) {
            // Entries patched so far exist only in the local document, which is dropped on return.
            whyNot = "profile " + std::to_string(i) + " is not an object";
            return std::nullopt;
        }
        PutVector(profile, "position", profiles[i].position, defaults.position);
        PutVector(profile, "rotation", profiles[i].rotation, defaults.rotation);
    }
    std::string text;
    AppendInDataLayout(document, 0, text);
    return text + "\n";
}

void CameraProfileFile::Write(const CameraPlacementProfileLibrary& library, Log& log) const {
    const LoadResult<std::string> before = _folder.ReadText(kFileName);
    if (!before) {
        log.Write("camera: the edited profile is not saved: " + before.error().Text());
        return;
    }
    std::string whyNot;
    const std::optional<std::string> after = WithPlacements(before.value(), library, whyNot);
    if (!after) {
        log.Write("camera: the edited profile is not saved: " + std::string(kFileName) + ": " + whyNot);
        return;
    }
    // The whole text is compared, so an edit that changes no written number leaves a file already
    // in this layout untouched.
    if (*after == before.value()) return;
    // Here a returned value means failure, the reverse of the read above.
    if (auto fault = _folder.WriteText(kFileName, *after)) {
        log.Write("camera: the edited profile is not saved: " + fault->Text());
        return;
    }
    log.Write("camera: the edited profile is saved in " + std::string(kFileName));
}
