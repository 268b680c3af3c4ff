/*
 * Tests how a camera rig is placed from profiles and how moves of the rig are written back to
 * those profiles while editing. CameraScene wires a manager, a director and a player over a
 * profile library, then frames are run and the rig's transform is compared with the expected
 * placement. The first group covers static, following, smoothed and blended placement. The editing
 * group moves the rig by hand and follows the change into the library in memory and then into a
 * JSON file, which is written after a cooldown or when the scene ends. ProfileFolder gives each of
 * the file tests a folder of its own.
 */
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameDirector.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/data/LoadJson.h"
#include "presentation/CameraPlacementManager.h"
#include "presentation/CameraProfileFile.h"
#include "presentation/CameraTarget.h"

namespace {

// Leaves both modes at their defaults, which place the rig at the given position and rotation
// without a target.
CameraPlacementProfile StaticAt(CameraPlacementProfileKey key, math::Vec3 position, math::Vec3 rotation = {}) {
    return {.profileKey = key, .position = position, .rotation = rotation};
}

// A camera rig with a placement manager over `profiles`, known to a
// director that has nothing else, and a player the profiles can follow,
// registered through its camera target.
struct CameraScene {
    explicit CameraScene(std::vector<CameraPlacementProfile> profiles,
                         CameraPlacementProfileKey initial = CameraPlacementProfileKey::FollowPlayer) {
        library.cameraPlacementProfiles = std::move(profiles);
        Scene& scene = headless.scene();
        // The scope stays open to the end of the constructor, so the rig, the director and the
        // player are all wired up inside it.
        Scene::AssemblyScope assembly(scene);
        manager = &scene.Create("camera rig").AddComponent<CameraPlacementManager>();
        // The manager points at this scene's library rather than owning one, so tests can read
        // edits back from `library`.
        manager->cameraPlacementProfilesLibrary = &library;
        manager->initialCameraPlacementProfileKey = initial;
        scene.Create("director").AddComponent<GameDirector>().cameraPlacementManager = manager;
        player = &scene.Create("player").transform();
        CameraTarget& target = player->object().AddComponent<CameraTarget>();
        target.targetTransform = player;
        target.targetKey = CameraTargetKey::Player;
    }

    Transform& rig() { return manager->transform(); }

    CameraPlacementProfileLibrary library;  // scene data: outlives the engine and its scene
    HeadlessEngine headless;
    CameraPlacementManager* manager = nullptr;
    Transform* player = nullptr;
};

constexpr auto kFollow = CameraPlacementProfileKey::FollowPlayer;
constexpr auto kEnd = CameraPlacementProfileKey::EndOfGame;

// Two profiles as a designer writes them; only the first is selected.
constexpr std::string_view kDesignerProfiles = R"({
    "cameraPlacementProfiles": [
        {
            "profileKey": "FollowPlayer",
            "positionMode": "Static",
            "position": {"x": 0, "y": 11.6, "z": -9.0},
            "rotationMode": "Static",
            "rotation": {"x": 53, "y": 0, "z": 0}
        },
        {
            "profileKey": "EndOfGame",
            "position": {"x": 0, "y": 14, "z": -6.5}
        }
    ]
}
)";

// Reads the same text that ProfileFolder writes to disk, so the library in memory and the file
// start out equal.
std::vector<CameraPlacementProfile> DesignerProfiles() {
    return LoadJson<CameraPlacementProfileLibrary>(kDesignerProfiles, "camera-profiles.json")
        .value()
        .cameraPlacementProfiles;
}

// A folder of the test's own holding a copy of the designer's profiles
// file, and that file for the edits; removed afterwards.
struct ProfileFolder {
    ProfileFolder() {
        // Clears whatever an earlier run with the same process id and test name may have left
        // behind.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before anything reads it.
        std::ofstream(folder / "camera-profiles.json") << kDesignerProfiles;
    }
    ~ProfileFolder() { std::filesystem::remove_all(folder); }

    std::string FileText() const { return DataFolder(folder).ReadText("camera-profiles.json").value(); }

    // The process id and the test name keep tests that run in parallel apart. current_test_info()
    // is null outside a running test, so this struct must be created inside one.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("coinboard-camera-" + std::to_string(getpid()) + "-" +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Must stay after `folder`, which its initialiser reads. It is built before the constructor
    // body creates the folder on disk.
    CameraProfileFile file{DataFolder(folder)};
};

// A camera scene over the designer's profiles, placed once, whose edits go
// to the folder's file.
struct EditedCameraScene : ProfileFolder, CameraScene {
    EditedCameraScene() : CameraScene(DesignerProfiles()) {
        manager->profileFile = &file;
        headless.RunFrame();
    }

    // Counts the log lines that contain `part`, over the whole life of the scene.
    long Lines(std::string_view part) {
        const auto& lines = headless.log().lines();
        return std::count_if(lines.begin(), lines.end(),
                             [part](const std::string& line) { return line.find(part) != std::string::npos; });
    }
};

// Each successful write logs this text, so counting such lines counts the writes.
constexpr std::string_view kSaved = "camera: the edited profile is saved";

}  // namespace

TEST(CameraPlacement, ProfilesUnderNoneAreIgnoredAndALaterProfileOfAKeyWins) {
    CameraScene scene({StaticAt(CameraPlacementProfileKey::None, {1, 1, 1}), StaticAt(kFollow, {2, 2, 2}),
                       StaticAt(kFollow, {3, 3, 3})});
    scene.headless.RunFrame();
    EXPECT_EQ(scene.rig().position(), math::Vec3(3, 3, 3));
    EXPECT_THROW(scene.manager->TransitionToCameraProfile(CameraPlacementProfileKey::None), std::out_of_range);
    // Compares addresses: the selected profile is the library's own element, here the later of the
    // two for the key. Resizing that vector while the manager uses it would leave the pointer
    // dangling.
    EXPECT_EQ(scene.manager->selectedProfile(), &scene.library.cameraPlacementProfiles[2]) << "selection unchanged";
}

TEST(CameraPlacement, AStaticProfilePlacesAndTurnsTheRigAndManualModeNeverMovesIt) {
    CameraScene scene({StaticAt(kFollow, {1, 2, 3}, {10, -15, 0})});
    scene.headless.RunFrame();
    EXPECT_EQ(scene.rig().position(), math::Vec3(1, 2, 3));
    EXPECT_LT(math::AngleBetween(scene.rig().rotation(), math::EulerToQuat({10, -15, 0})), 1e-3f);

    scene.manager->cameraManagerMode = CameraManagerMode::Manual;
    // A static profile would pull the rig back to (1, 2, 3) in the next frame if the manager were
    // still placing it.
    scene.rig().SetPosition({9, 9, 9});
    scene.headless.RunFrames(3);
    EXPECT_EQ(scene.rig().position(), math::Vec3(9, 9, 9));
}

TEST(CameraPlacement, AFollowingProfileTracksTheTargetPerAxisAndLooksAtIt) {
    struct Case {
        const char* name;
        bool offsetByLookDirection;
        math::Vec3 expected;  // for a player at (5, 6, 10) facing +x
    };
    // The player is at (5, 6, 10), yet x and y stay at 2.5 and 4, so just z is taken from it.
    // Facing +x, the look direction (1, 0, 0) times (2, 1, 1) adds 2 to x: 2.5 + 2 = 4.5.
    const Case cases[] = {
        {"only z followed, by default", false, {2.5f, 4.0f, 2.0f}},
        {"plus the look direction scaled (2, 1, 1)", true, {4.5f, 4.0f, 2.0f}},
    };
    for (const Case& c : cases) {
        CameraPlacementProfile follow{.profileKey = kFollow, .positionMode = CameraPositionMode::FollowTarget};
        follow.offsetPositionByLookDirection = c.offsetByLookDirection;
        follow.offsetPositionMultiplier = {2, 1, 1};
        follow.rotationMode = CameraRotationMode::FollowTarget;
        follow.followRotationMultiplier = {1, 1, 1};
        // No extra turn on top of looking at the target; otherwise the forward check below would
        // not hold.
        follow.rotation = {0, 0, 0};
        CameraScene scene({follow});
        scene.player->SetPosition({5, 6, 10});
        scene.player->SetEulerAngles({0, 90, 0});
        scene.headless.RunFrame();
        const math::Vec3 position = scene.rig().position();
        EXPECT_NEAR(glm::length(position - c.expected), 0.0f, 1e-4f) << c.name;
        const math::Vec3 towardsPlayer = glm::normalize(math::Vec3(5, 6, 10) - position);
        // Both vectors have length one, so a dot product of 1 means that the rig looks straight at
        // the player.
        EXPECT_NEAR(glm::dot(scene.rig().forward(), towardsPlayer), 1.0f, 1e-4f) << c.name;
    }
}

TEST(CameraPlacement, SmoothedFollowingIsCriticallyDampedWithoutOvershoot) {
    constexpr float smoothTime = 0.3f;
    CameraPlacementProfile follow{.profileKey = kFollow, .positionMode = CameraPositionMode::FollowTarget,
                                  .position = {0, 0, 0}};
    follow.smoothDampPosition = true;
    follow.smoothDampPositionTime = smoothTime;
    CameraScene scene({follow});
    scene.headless.RunFrame();  // the player at the origin: the rig goes there
    scene.player->SetPosition({0, 0, 10});
    float previous = 0.0f;
    // 120 frames are two seconds. Checking each frame against the previous one and against 10
    // catches a swing back as well as an overshoot.
    for (int frame = 1; frame <= 120; ++frame) {
        scene.headless.RunFrame();
        const float z = scene.rig().position().z;
        ASSERT_GE(z, previous) << "frame " << frame;
        ASSERT_LE(z, 10.0f) << "frame " << frame;
        previous = z;
        // From rest, a critically damped follower has (1 + wt) e^-wt of the way left, w = 2 / smoothTime.
        if (frame == 18) {
            // Frame 18 at 60 frames a second is 0.3 s, so wt = 2 and 3e^-2, or about 0.406, of the
            // way is left: z is near 5.94. The tolerance covers the difference between stepping by
            // frames and the exact curve.
            EXPECT_NEAR(10.0f - z, 10.0f * 3.0f * std::exp(-2.0f), 0.15f) << "after one smoothing time";
        }
    }
    EXPECT_NEAR(previous, 10.0f, 1e-2f);
}

TEST(CameraPlacement, ABlendWithAnOvershootingEaseNeverCarriesTheCameraPastTheGoal) {
    CameraScene scene({StaticAt(kFollow, {0, 0, 0}, {0, 0, 0}), StaticAt(kEnd, {10, 0, 0}, {0, 90, 0})});
    scene.headless.RunFrame();
    // OutBack rises above 1 before it settles, so using it unclamped would carry x beyond 10 and
    // the turn beyond 90 degrees.
    scene.manager->TransitionToCameraProfile(kEnd, 1.0f, Ease::OutBack);
    float highestX = 0.0f;
    float widestTurn = 0.0f;
    // 70 frames outlast the one-second blend by about ten, so its end is included.
    for (int frame = 0; frame < 70; ++frame) {
        scene.headless.RunFrame();
        highestX = std::max(highestX, scene.rig().position().x);
        widestTurn = std::max(widestTurn, math::AngleBetween(math::Identity, scene.rig().rotation()));
    }
    EXPECT_LE(highestX, 10.0f + 1e-4f);
    EXPECT_LE(widestTurn, 90.0f + 1e-2f);
    EXPECT_FALSE(scene.manager->isAnimatingCameraPlacement()) << "the blend has ended";
    // One more frame after the blend shows that ordinary placement by the new profile takes over
    // without a jump.
    scene.headless.RunFrame();
    EXPECT_NEAR(scene.rig().position().x, 10.0f, 1e-4f);
}

TEST(CameraPlacement, AnInstantSwitchDuringABlendStopsItAndPlacesByTheNewProfile) {
    CameraScene scene({StaticAt(kFollow, {0, 0, 0}), StaticAt(kEnd, {10, 0, 0})});
    scene.headless.RunFrame();
    scene.manager->TransitionToCameraProfile(kEnd, 1.0f, Ease::Linear);
    // 20 frames are a third of the one-second linear blend, so x is on its way, near 3.3.
    scene.headless.RunFrames(20);
    EXPECT_TRUE(scene.manager->isAnimatingCameraPlacement());
    EXPECT_GT(scene.rig().position().x, 0.0f);
    EXPECT_LT(scene.rig().position().x, 10.0f);
    scene.manager->TransitionToCameraProfile(kFollow);
    EXPECT_FALSE(scene.manager->isAnimatingCameraPlacement());
    // About 40 frames of the blend were left, so 60 frames would reveal it if it still wrote to
    // the rig.
    scene.headless.RunFrames(60);
    EXPECT_EQ(scene.rig().position(), math::Vec3(0, 0, 0)) << "the stopped blend never writes again";
}

TEST(CameraPlacement, AFollowedTargetNoOneRegisteredIsLoggedEveryFrame) {
    // CameraScene registers a target for Player alone, so FinishLine has no transform to follow.
    CameraPlacementProfile follow{.profileKey = kFollow, .positionMode = CameraPositionMode::FollowTarget,
                                  .positionTargetKey = CameraTargetKey::FinishLine};
    CameraScene scene({follow});
    scene.headless.RunFrames(3);
    int lines = 0;
    for (const std::string& line : scene.headless.log().lines())
        if (line.find("no camera target FinishLine") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 3);
}

TEST(CameraPlacement, ALibraryWithoutTheInitialProfileIsLoggedOnceAndFramesLeaveTheRigAlone) {
    // The scene's initial key defaults to FollowPlayer, which this library lacks. With no profile
    // selected, the position set below must survive the frames.
    CameraScene scene({StaticAt(kEnd, {1, 2, 3})});
    scene.rig().SetPosition({4, 5, 6});
    scene.headless.RunFrames(3);
    int lines = 0;
    for (const std::string& line : scene.headless.log().lines())
        if (line.find("no camera profile FollowPlayer") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(scene.rig().position(), math::Vec3(4, 5, 6));
}

TEST(CameraPlacement, ASmoothedRotationStaysExactlyAsItWasInAFrameOfZeroDeltaTime) {
    CameraPlacementProfile follow{.profileKey = kFollow, .rotationMode = CameraRotationMode::FollowTarget};
    follow.followRotationMultiplier = {1, 1, 1};
    follow.smoothDampRotation = true;
    follow.smoothDampRotationTime = 0.5f;
    CameraScene scene({follow});
    scene.player->SetPosition({-20, 0, 0});
    // Five frames are about 0.08 s of a 0.5 s smoothing time, so the rig is caught in the middle
    // of its turn.
    scene.headless.RunFrames(5);
    const math::Quat turning = scene.rig().rotation();
    scene.headless.clock().SetTimeScale(0.0f);
    scene.headless.RunFrames(3);
    // Exact equality is intended. Smoothing that divided by a zero delta time could give NaN,
    // which is unequal even to itself and would fail here.
    EXPECT_EQ(scene.rig().rotation(), turning);
    scene.headless.clock().SetTimeScale(1.0f);
    scene.headless.RunFrames(3);
    EXPECT_GT(math::AngleBetween(turning, scene.rig().rotation()), 0.1f) << "and turns on once time runs";
}

TEST(CameraPlacementEditing, WritingThePlacementBackIsTheInverseOfThePlacement) {
    // For the player below at (5, 6, 10) facing +x, the rig goes to (1, 3, -6) + (5, 0, 10) + (2,
    // 0, 0) = (8, 3, 4). Writing back has to subtract the same terms to recover (1, 3, -6).
    CameraPlacementProfile followed{.profileKey = kFollow, .positionMode = CameraPositionMode::FollowTarget,
                                    .position = {1, 3, -6}};
    followed.followPositionMultiplier = {1, 0, 1};
    followed.offsetPositionByLookDirection = true;
    followed.offsetPositionMultiplier = {2, 1, 1};
    followed.rotationMode = CameraRotationMode::FollowTarget;
    followed.followRotationMultiplier = {1, 1, 1};
    followed.rotation = {5, -10, 0};
    struct Case {
        const char* name;
        CameraPlacementProfile profile;
    };
    const Case cases[] = {
        {"static", StaticAt(kFollow, {1, 2, 3}, {10, -15, 0})},
        {"static, turned far round", StaticAt(kFollow, {-4, 8, 2}, {30, -120, 10})},
        {"following and looking at the player, with offsets", followed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraScene scene({c.profile});
        scene.player->SetPosition({5, 6, 10});
        scene.player->SetEulerAngles({0, 90, 0});
        scene.headless.RunFrame();
        const math::Vec3 placedAt = scene.rig().position();
        const math::Quat placedTurn = scene.rig().rotation();
        scene.manager->SetEditProfile(true);
        // Several frames are run so that a small error in the round trip would build up instead of
        // passing unseen.
        scene.headless.RunFrames(3);
        const CameraPlacementProfile& written = scene.library.cameraPlacementProfiles[0];
        EXPECT_LT(glm::length(written.position - c.profile.position), 1e-4f);
        // Compared as quaternions because different Euler angles can describe the same turn.
        EXPECT_LT(math::AngleBetween(math::EulerToQuat(written.rotation), math::EulerToQuat(c.profile.rotation)),
                  1e-2f);
        EXPECT_LT(glm::length(scene.rig().position() - placedAt), 1e-4f);
        EXPECT_LT(math::AngleBetween(scene.rig().rotation(), placedTurn), 1e-2f);
        EXPECT_FALSE(scene.headless.log().Contains("camera:")) << "an unmoved camera is no edit to save";
    }
}

TEST(CameraPlacementEditing, AMovedCameraIsWrittenToTheFileOnceTheCooldownHasRunOutAndOnlyWhileEditing) {
    struct Case {
        bool editing;
        std::string fileAfter;
        float xAfter;  // of the selected profile
    };
    std::string moved(kDesignerProfiles);
    // Replaces the six characters of `"x": 0` in the first profile; the "y" in the search text
    // tells it from the second. The rest of the file is expected to stay byte for byte as the
    // designer wrote it.
    moved.replace(moved.find(R"("x": 0, "y": 11.6)"), 6, R"("x": 1.25)");
    const Case cases[] = {{true, moved, 1.25f}, {false, std::string(kDesignerProfiles), 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editing ? "editing" : "not editing");
        EditedCameraScene scene;
        scene.manager->SetEditProfile(c.editing);
        scene.headless.RunSeconds(0.5f);
        EXPECT_EQ(scene.FileText(), kDesignerProfiles) << "nothing moved yet";
        scene.rig().SetPosition(scene.rig().position() + math::Vec3(1.25f, 0, 0));
        scene.headless.RunFrame();
        // The library in memory takes the edit in the very next frame; the file follows later.
        EXPECT_EQ(scene.library.cameraPlacementProfiles[0].position.x, c.xAfter);
        // Together with the frame above this is long enough for the cooldown, so the write must
        // have happened by now.
        scene.headless.RunSeconds(0.21f);
        EXPECT_EQ(scene.FileText(), c.fileAfter);
        // A further second without movement must not write again, so the count stays at one.
        scene.headless.RunSeconds(1.0f);
        EXPECT_EQ(scene.Lines(kSaved), c.editing ? 1 : 0);
        EXPECT_EQ(scene.FileText(), c.fileAfter);
        // Loads the written text again, to show that the edit left valid JSON with the expected
        // value in it.
        const LoadResult<CameraPlacementProfileLibrary> reloaded =
            LoadJson<CameraPlacementProfileLibrary>(scene.FileText(), "camera-profiles.json");
        ASSERT_TRUE(reloaded) << reloaded.error().Text();
        EXPECT_EQ(reloaded.value().cameraPlacementProfiles[0].position.x, c.xAfter);
    }
}

TEST(CameraPlacementEditing, ACameraMovedEveryFrameIsWrittenOncePerCooldownNotEveryFrame) {
    EditedCameraScene scene;
    scene.manager->SetEditProfile(true);
    scene.headless.RunSeconds(0.5f);
    for (int frame = 0; frame < 60; ++frame) {  // one second
        scene.rig().SetPosition(scene.rig().position() + math::Vec3(0, 0, 0.01f));
        scene.headless.RunFrame();
    }
    // Gives the last of the moves time to reach the file after the movement has stopped.
    scene.headless.RunSeconds(0.3f);
    EXPECT_GE(scene.Lines(kSaved), 5);
    EXPECT_LE(scene.Lines(kSaved), 7);
    // 60 steps of 0.01 take z from -9.0 to -8.4. The closing brace in the search text makes sure
    // that no stray digits from float rounding follow.
    EXPECT_NE(scene.FileText().find(R"("z": -8.4})"), std::string::npos) << scene.FileText();
}

TEST(CameraPlacementEditing, AnEditNotYetWrittenWhenTheGameEndsIsWrittenThen) {
    // Kept outside the block so that the file can still be read after the scene has been
    // destroyed. EditedCameraScene would take the folder down with it.
    ProfileFolder folder;
    {
        CameraScene scene(DesignerProfiles());
        scene.manager->profileFile = &folder.file;
        scene.headless.RunFrame();
        scene.manager->SetEditProfile(true);
        scene.headless.RunSeconds(0.5f);
        scene.rig().SetPosition({0, 12, -9});
        scene.headless.RunFrame();
        EXPECT_EQ(folder.FileText(), kDesignerProfiles) << "the cooldown has not run out";
    }
    // The write happened while the scene was being destroyed. Just the changed y reads
    // differently; z keeps its spelling "-9.0".
    EXPECT_NE(folder.FileText().find(R"("position": {"x": 0, "y": 12, "z": -9.0})"), std::string::npos)
        << folder.FileText();
}

TEST(CameraPlacementEditing, WithoutAFileAnEditStaysInMemoryAndSaysSoOnce) {
    EditedCameraScene scene;
    scene.manager->profileFile = nullptr;
    scene.manager->SetEditProfile(true);
    // Two separate edits, each followed by more time than the cooldown needs, so a message tied to
    // each attempt would appear twice.
    for (float x : {1.0f, 2.0f}) {
        scene.headless.RunSeconds(0.5f);
        scene.rig().SetPosition({x, 11.6f, -9.0f});
        scene.headless.RunSeconds(0.5f);
    }
    EXPECT_EQ(scene.library.cameraPlacementProfiles[0].position.x, 2.0f);
    EXPECT_EQ(scene.Lines("camera: there is no camera profiles file to write here"), 1);
    EXPECT_EQ(scene.FileText(), kDesignerProfiles);
}
