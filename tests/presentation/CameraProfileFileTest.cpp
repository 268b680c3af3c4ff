/*
 * Checks how moved camera placements are written back into the text of the profile file. A shared
 * helper hands a text and a library to the writer and gives the new text, failing the test with
 * the writer's reason when it refuses. The cases cover an unmoved library, a partly moved one, and
 * texts that no longer match the library.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/data/DataFolder.h"
#include "presentation/CameraProfileFile.h"

namespace {

struct ProfileText {
    std::string text;
    CameraPlacementProfileLibrary library;
};

ProfileText ShippedProfiles(const std::string& folder) {
    const DataFolder data(folder);
    return {data.ReadText(CameraProfileFile::kFileName).value(),
            data.Load<CameraPlacementProfileLibrary>(CameraProfileFile::kFileName).value()};
}

std::string WithPlacements(const ProfileText& profiles) {
    std::string whyNot;
    const std::optional<std::string> text = CameraProfileFile::WithPlacements(profiles.text, profiles.library, whyNot);
    EXPECT_TRUE(text) << whyNot;
    return text.value_or("");
}

}  // namespace

TEST(CameraProfileFile, UnmovedProfilesLeaveEachShippedFileByteForByte) {
    for (const std::string folder : {COINBOARD_DATA_DIR, COINBOARD_DATA_DIR "/tester"}) {
        SCOPED_TRACE(folder);
        const ProfileText shipped = ShippedProfiles(folder);
        EXPECT_EQ(WithPlacements(shipped), shipped.text);
    }
}

TEST(CameraProfileFile, OnlyMovedComponentsChangeRoundedToThreeDecimals) {
    // The library starts empty and gains its one profile below, as the writer refuses a text whose
    // profile count differs from the library's.
    ProfileText profiles{R"({"cameraPlacementProfiles": [{"profileKey": "FollowPlayer", "rotation": {"x": 53}}]})",
                         {}};
    CameraPlacementProfile& profile = profiles.library.cameraPlacementProfiles.emplace_back();
    profile.position = {2.5f, 4.0004f, -7.25f};  // the default (2.5, 4, -8) but z; y within the rounding
    // 53.0002 rounds to the 53 in the text and -15 is the default, so x and y stay as they were;
    // 12.34567 is written as 12.346.
    profile.rotation = {53.0002f, -15.0f, 12.34567f};
    EXPECT_EQ(WithPlacements(profiles), R"({
    "cameraPlacementProfiles": [
        {
            "profileKey": "FollowPlayer",
            "rotation": {"x": 53, "z": 12.346},
            "position": {"z": -7.25}
        }
    ]
}
)");
}

TEST(CameraProfileFile, AFileThatNoLongerHoldsTheLoadedProfilesIsNotWritten) {
    struct Case {
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {"{\"cameraPlacementProfiles\": [", "it is not JSON"},
        {R"({"cameraPlacementProfiles": []})", "it no longer holds the 1 profiles the game loaded"},
        {R"({"cameraPlacementProfiles": [7]})", "profile 0 is not an object"},
    };
    // One default profile is the 1 in the second message; it also lets the count match the third
    // text, so that check reaches the entry itself.
    CameraPlacementProfileLibrary library;
    library.cameraPlacementProfiles.emplace_back();
    for (const Case& c : cases) {
        std::string whyNot;
        EXPECT_FALSE(CameraProfileFile::WithPlacements(c.text, library, whyNot));
        EXPECT_EQ(whyNot, c.why);
    }
}
