#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameDirector.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "presentation/CameraPlacementManager.h"
#include "presentation/CameraTarget.h"

namespace {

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
        Scene::AssemblyScope assembly(scene);
        manager = &scene.Create("camera rig").AddComponent<CameraPlacementManager>();
        manager->cameraPlacementProfilesLibrary = &library;
        manager->initialCameraPlacementProfileKey = initial;
        scene.Create("director").AddComponent<GameDirector>().cameraPlacementManager = manager;
        player = &scene.Create("player").transform();
        CameraTarget& target = player->object().AddComponent<CameraTarget>();
        target.targetTransform = player;
        target.targetKey = CameraTargetKey::Player;
    }

    Transform& rig() { return manager->transform(); }

    HeadlessEngine headless;
    CameraPlacementProfileLibrary library;
    CameraPlacementManager* manager = nullptr;
    Transform* player = nullptr;
};

constexpr auto kFollow = CameraPlacementProfileKey::FollowPlayer;
constexpr auto kEnd = CameraPlacementProfileKey::EndOfGame;

}  // namespace

TEST(CameraPlacement, ProfilesUnderNoneAreIgnoredAndALaterProfileOfAKeyWins) {
    CameraScene scene({StaticAt(CameraPlacementProfileKey::None, {1, 1, 1}), StaticAt(kFollow, {2, 2, 2}),
                       StaticAt(kFollow, {3, 3, 3})});
    scene.headless.RunFrame();
    EXPECT_EQ(scene.rig().position(), math::Vec3(3, 3, 3));
    EXPECT_THROW(scene.manager->TransitionToCameraProfile(CameraPlacementProfileKey::None), std::out_of_range);
    EXPECT_EQ(scene.manager->selectedProfile(), &scene.library.cameraPlacementProfiles[2]) << "selection unchanged";
}

TEST(CameraPlacement, AStaticProfilePlacesAndTurnsTheRigAndManualModeNeverMovesIt) {
    CameraScene scene({StaticAt(kFollow, {1, 2, 3}, {10, -15, 0})});
    scene.headless.RunFrame();
    EXPECT_EQ(scene.rig().position(), math::Vec3(1, 2, 3));
    EXPECT_LT(math::AngleBetween(scene.rig().rotation(), math::EulerToQuat({10, -15, 0})), 1e-3f);

    scene.manager->cameraManagerMode = CameraManagerMode::Manual;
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
        follow.rotation = {0, 0, 0};
        CameraScene scene({follow});
        scene.player->SetPosition({5, 6, 10});
        scene.player->SetEulerAngles({0, 90, 0});
        scene.headless.RunFrame();
        const math::Vec3 position = scene.rig().position();
        EXPECT_NEAR(glm::length(position - c.expected), 0.0f, 1e-4f) << c.name;
        const math::Vec3 towardsPlayer = glm::normalize(math::Vec3(5, 6, 10) - position);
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
    for (int frame = 1; frame <= 120; ++frame) {
        scene.headless.RunFrame();
        const float z = scene.rig().position().z;
        ASSERT_GE(z, previous) << "frame " << frame;
        ASSERT_LE(z, 10.0f) << "frame " << frame;
        previous = z;
        // From rest, a critically damped follower has (1 + wt) e^-wt of the way left, w = 2 / smoothTime.
        if (frame == 18) {
            EXPECT_NEAR(10.0f - z, 10.0f * 3.0f * std::exp(-2.0f), 0.15f) << "after one smoothing time";
        }
    }
    EXPECT_NEAR(previous, 10.0f, 1e-2f);
}

TEST(CameraPlacement, ABlendWithAnOvershootingEaseNeverCarriesTheCameraPastTheGoal) {
    CameraScene scene({StaticAt(kFollow, {0, 0, 0}, {0, 0, 0}), StaticAt(kEnd, {10, 0, 0}, {0, 90, 0})});
    scene.headless.RunFrame();
    scene.manager->TransitionToCameraProfile(kEnd, 1.0f, Ease::OutBack);
    float highestX = 0.0f;
    float widestTurn = 0.0f;
    for (int frame = 0; frame < 70; ++frame) {
        scene.headless.RunFrame();
        highestX = std::max(highestX, scene.rig().position().x);
        widestTurn = std::max(widestTurn, math::AngleBetween(math::Identity, scene.rig().rotation()));
    }
    EXPECT_LE(highestX, 10.0f + 1e-4f);
    EXPECT_LE(widestTurn, 90.0f + 1e-2f);
    EXPECT_FALSE(scene.manager->isAnimatingCameraPlacement()) << "the blend has ended";
    scene.headless.RunFrame();
    EXPECT_NEAR(scene.rig().position().x, 10.0f, 1e-4f);
}

TEST(CameraPlacement, AnInstantSwitchDuringABlendStopsItAndPlacesByTheNewProfile) {
    CameraScene scene({StaticAt(kFollow, {0, 0, 0}), StaticAt(kEnd, {10, 0, 0})});
    scene.headless.RunFrame();
    scene.manager->TransitionToCameraProfile(kEnd, 1.0f, Ease::Linear);
    scene.headless.RunFrames(20);
    EXPECT_TRUE(scene.manager->isAnimatingCameraPlacement());
    EXPECT_GT(scene.rig().position().x, 0.0f);
    EXPECT_LT(scene.rig().position().x, 10.0f);
    scene.manager->TransitionToCameraProfile(kFollow);
    EXPECT_FALSE(scene.manager->isAnimatingCameraPlacement());
    scene.headless.RunFrames(60);
    EXPECT_EQ(scene.rig().position(), math::Vec3(0, 0, 0)) << "the stopped blend never writes again";
}

TEST(CameraPlacement, AFollowedTargetNoOneRegisteredIsLoggedEveryFrame) {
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
    scene.headless.RunFrames(5);
    const math::Quat turning = scene.rig().rotation();
    scene.headless.clock().SetTimeScale(0.0f);
    scene.headless.RunFrames(3);
    EXPECT_EQ(scene.rig().rotation(), turning);
    scene.headless.clock().SetTimeScale(1.0f);
    scene.headless.RunFrames(3);
    EXPECT_GT(math::AngleBetween(turning, scene.rig().rotation()), 0.1f) << "and turns on once time runs";
}
