#pragma once
// The camera profiles' data file (camera-profiles.json), for the authoring
// edit that writes the camera's placement back into a profile (see
// CameraPlacementManager). Only each profile's `position` and `rotation`
// are rewritten, and of them only the components that moved by 0.0005 or
// more (rounded to three decimals); every other byte of the file stays as
// the designer wrote it, so the data still loads and validates and the
// designer's diff shows just the moved numbers.
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/DataFolder.h"
#include "presentation/CameraPlacementProfile.h"
#include "presentation/CameraProfileWriter.h"

class CameraProfileFile : public CameraProfileWriter {
public:
    static constexpr std::string_view kFileName = "camera-profiles.json";

    explicit CameraProfileFile(DataFolder folder) : _folder(std::move(folder)) {}

    // Puts `library`'s placements into the file, replacing it whole (see
    // DataFolder::WriteText). A failure logs one line, "camera: ...", and
    // leaves the file as it was.
    void Write(const CameraPlacementProfileLibrary& library, Log& log) const override;

    // `fileText` with `library`'s placements put in, or the reason it cannot
    // take them (not JSON, or not the profiles `library` was loaded from).
    static std::optional<std::string> WithPlacements(std::string_view fileText,
                                                     const CameraPlacementProfileLibrary& library,
                                                     std::string& whyNot);

private:
    DataFolder _folder;
};
