#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameDirector.h"
#include "core/PoolManager.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Label.h"
#include "presentation/CameraPlacementManager.h"
#include "presentation/FXManager.h"
#include "presentation/HapticFeedback.h"
#include "presentation/MoneyFx.h"
#include "presentation/TimeScaleManager.h"
#include "tests/presentation/AudioScene.h"

namespace {

constexpr float kPopUpSeconds = 1.0f;

void RegisterBurst(TemplateLibrary& templates, const std::string& name) {
    templates.Register(name, [name](Scene& scene, Transform* parent) -> Object& {
        Object& burst = scene.Create(name, parent);
        burst.AddComponent<ParticleSystem>();
        return burst;
    });
}

void RegisterPopUp(TemplateLibrary& templates) {
    templates.Register("money pop-up", [](Scene& scene, Transform* parent) -> Object& {
        Object& root = scene.Create("money pop-up", parent);
        MoneyFx& popUp = root.AddComponent<MoneyFx>();
        popUp.duration = kPopUpSeconds;
        popUp.moneyText = &scene.Create("text", &root.transform()).AddComponent<Label>();
        return root;
    });
}

// Every game sound under its own clip, an effects manager with its four
// rings and the pop-up template, and a camera rig the pop-ups face, known
// to a director that has nothing else.
struct FxScene {
    FxScene() {
        // The pop-up pool outlives engines; entries of earlier ones read as gone and drop out.
        for (int i = 0; i < 64; ++i) PoolManager<MoneyFx>::GetPoolObject();
        HapticFeedback::SetIsOn(true);
        TemplateLibrary& templates = audio.headless.engine().templates();
        for (const char* name : {"collision", "merge", "coin success", "entry"}) RegisterBurst(templates, name);
        RegisterPopUp(templates);
        profiles.cameraPlacementProfiles.push_back({.profileKey = CameraPlacementProfileKey::FollowPlayer});

        Scene& scene = audio.headless.scene();
        Scene::AssemblyScope assembly(scene);
        CameraPlacementManager& camera = scene.Create("camera rig").AddComponent<CameraPlacementManager>();
        camera.cameraManagerMode = CameraManagerMode::Manual;
        camera.cameraPlacementProfilesLibrary = &profiles;
        camera.transform().SetPosition(rig);
        scene.Create("director").AddComponent<GameDirector>().cameraPlacementManager = &camera;
        timeScale = &scene.Create("time").AddComponent<TimeScaleManager>();
        celebration = &scene.Create("celebration").AddComponent<ParticleSystem>();
        fx = &scene.Create("fx").AddComponent<FXManager>();
        fx->audioManager = audio.manager;
        fx->timeScaleManager = timeScale;
        fx->celebrationParticleSystem = celebration;
        fx->collisionPS = "collision";
        fx->mergePS = "merge";
        fx->coinSuccessPS = "coin success";
        fx->entryPS = "entry";
        fx->moneyFx = "money pop-up";
    }

    HeadlessEngine& headless() { return audio.headless; }
    // The copies of one template under the manager, in creation order.
    std::vector<ParticleSystem*> Copies(const std::string& name) {
        std::vector<ParticleSystem*> copies;
        for (Transform* child : fx->transform().children())
            if (child->object().name() == name) copies.push_back(child->object().GetComponent<ParticleSystem>());
        return copies;
    }
    std::vector<MoneyFx*> PopUps() {
        std::vector<MoneyFx*> popUps;
        fx->object().GetComponentsInChildren(popUps);
        return popUps;
    }

    AudioScene audio{{Simple(SoundEffectKey::Positive, "chime"), Simple(SoundEffectKey::PositivePerfect, "whoosh"),
                      Simple(SoundEffectKey::Button, "click"),
                      Simple(SoundEffectKey::Tick, "tick"), Simple(SoundEffectKey::Impact, "impact"),
                      Simple(SoundEffectKey::Merge, "chime"), Simple(SoundEffectKey::Coin, "clink"),
                      Simple(SoundEffectKey::CoinWood, "knock"),
                      Simple(SoundEffectKey::LevelComplete, "level_complete")}};
    CameraPlacementProfileLibrary profiles;
    math::Vec3 rig{0.0f, 4.0f, -8.0f};
    TimeScaleManager* timeScale = nullptr;
    ParticleSystem* celebration = nullptr;
    FXManager* fx = nullptr;
};

}  // namespace

TEST(FXManager, EachEventPlaysItsSoundAndVibration) {
    struct Case {
        const char* event;
        std::function<void(FXManager&)> play;
        const char* clip;  // empty: no sound
        std::vector<HapticType> haptics;
    };
    const math::Vec3 at{1.0f, 0.0f, 2.0f};
    const math::Vec3 turn{0.0f, 90.0f, 0.0f};
    const Case cases[] = {
        {"tap", [](FXManager& fx) { fx.PlayTapFX(); }, "", {HapticType::ImpactLight}},
        {"upgrade", [](FXManager& fx) { fx.PlayUpgradeFX(); }, "click", {HapticType::Selection}},
        {"money", [&](FXManager& fx) { fx.PlayMoneyEarnFX(at, 40); }, "tick", {}},
        {"collision", [&](FXManager& fx) { fx.PlayCollisionFX(at); }, "impact", {HapticType::Failure}},
        {"merge", [&](FXManager& fx) { fx.PlayMergeFx(at, turn); }, "chime", {HapticType::ImpactMedium}},
        {"entry", [&](FXManager& fx) { fx.PlayEntryFx(at, turn); }, "", {}},
        {"first coin", [&](FXManager& fx) { fx.PlayCoinSuccessFx(at, turn, true); }, "knock", {HapticType::Success}},
        {"later coin", [&](FXManager& fx) { fx.PlayCoinSuccessFx(at, turn, false); }, "clink", {HapticType::Success}},
        {"level complete", [&](FXManager& fx) { fx.PlayLevelCompleteFX(at); }, "level_complete",
         {HapticType::Success}},
        {"discovery", [](FXManager& fx) { fx.PlayDiscoveryFX(); }, "whoosh", {HapticType::Success}},
    };
    for (const Case& c : cases) {
        FxScene scene;
        const std::size_t playsBefore = scene.audio.plays().size();
        c.play(*scene.fx);
        const std::string clip = scene.audio.plays().size() > playsBefore ? scene.audio.plays().back().clip : "";
        EXPECT_EQ(clip, c.clip) << c.event;
        EXPECT_EQ(scene.audio.plays().size(), playsBefore + (clip.empty() ? 0 : 1)) << c.event;
        EXPECT_EQ(scene.headless().hapticRecorder().triggers(), c.haptics) << c.event;
    }
}

TEST(FXManager, BurstsTakeTheirRingInTurnSoTheFifthCoinReplaysTheFirstInstance) {
    FxScene scene;
    ASSERT_EQ(scene.Copies("coin success").size(), 4u);
    for (ParticleSystem* copy : scene.Copies("coin success")) EXPECT_FALSE(copy->object().activeSelf());
    for (int i = 0; i < 5; ++i) scene.fx->PlayCoinSuccessFx({static_cast<float>(i), 0.0f, 0.0f}, {0, 90, 0}, false);
    const float expectedX[] = {4.0f, 1.0f, 2.0f, 3.0f};
    for (int i = 0; i < 4; ++i) {
        ParticleSystem& copy = *scene.Copies("coin success")[static_cast<std::size_t>(i)];
        EXPECT_TRUE(copy.object().activeSelf()) << i;
        EXPECT_TRUE(copy.IsPlaying()) << i;
        EXPECT_FLOAT_EQ(copy.transform().position().x, expectedX[i]) << i;
        EXPECT_NEAR(copy.transform().eulerAngles().y, 90.0f, 1e-3f) << i;
    }

    scene.fx->PlayCollisionFX({0, 0, 0});
    scene.fx->PlayCollisionFX({0, 0, 1});
    scene.fx->PlayCollisionFX({0, 0, 2});
    const std::vector<ParticleSystem*> collisions = scene.Copies("collision");
    ASSERT_EQ(collisions.size(), 2u);
    EXPECT_FLOAT_EQ(collisions[0]->transform().position().z, 2.0f) << "the third restarts the first at the new spot";
    EXPECT_EQ(collisions[0]->transform().rotation(), math::Identity);

    for (ParticleSystem* copy : scene.Copies("entry")) EXPECT_FALSE(copy->object().activeSelf()) << "never played";
    ASSERT_EQ(scene.Copies("merge").size(), 2u);
}

TEST(FXManager, WithSoundAndHapticsOffTheParticlesAndPopUpsStillPlay) {
    FxScene scene;
    scene.headless().RunFrame();
    scene.audio.manager->SetSoundOn(false);
    HapticFeedback::SetIsOn(false);
    scene.fx->PlayMergeFx({0, 1, 0}, {0, 0, 0});
    scene.fx->PlayMoneyEarnFX({0, 0, 0}, 5);
    EXPECT_TRUE(scene.Copies("merge")[0]->IsPlaying());
    ASSERT_EQ(scene.PopUps().size(), 1u);
    EXPECT_EQ(scene.PopUps()[0]->moneyText->text, "+5");
    EXPECT_TRUE(scene.headless().hapticRecorder().triggers().empty());
    EXPECT_EQ(scene.audio.plays().back().groupVolume, 0.0f) << "the sound plays into the muted mixer";
}

TEST(FXManager, LevelCompleteCelebratesAtThePositionInAHalfSecondOfSlowMotion) {
    FxScene scene;
    scene.headless().RunFrame();
    scene.fx->PlayLevelCompleteFX({3.0f, 1.0f, 0.0f});
    EXPECT_EQ(scene.celebration->transform().position(), math::Vec3(3.0f, 1.0f, 0.0f));
    EXPECT_TRUE(scene.celebration->IsPlaying());
    EXPECT_FLOAT_EQ(scene.headless().clock().timeScale(), 0.1f);
    scene.headless().RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(scene.headless().clock().timeScale(), 1.0f);
}

TEST(MoneyFx, APopUpRisesFromHalfAUnitAboveHoldsItsSizeThenShrinksAndReturnsToThePool) {
    FxScene scene;
    scene.headless().RunFrame();
    const math::Vec3 field{2.0f, 0.0f, 1.0f};
    scene.fx->PlayMoneyEarnFX(field, 1500);
    ASSERT_EQ(scene.PopUps().size(), 1u);
    MoneyFx& popUp = *scene.PopUps()[0];
    EXPECT_EQ(popUp.moneyText->text, "+1.50K");
    EXPECT_EQ(popUp.transform().position(), field + math::Vec3(0.0f, 0.5f, 0.0f));
    const math::Vec3 towardsRig = glm::normalize(scene.rig - popUp.transform().position());
    EXPECT_NEAR(glm::dot(popUp.transform().forward(), towardsRig), 1.0f, 1e-4f) << "it faces the camera rig";

    scene.headless().RunSeconds(0.55f * kPopUpSeconds);
    EXPECT_EQ(popUp.transform().localScale(), math::Vec3(1.0f)) << "full size for the first 60 %";
    EXPECT_GT(popUp.transform().position().y, 0.5f);
    scene.headless().RunSeconds(0.25f * kPopUpSeconds);
    EXPECT_GT(popUp.transform().localScale().x, 0.0f);
    EXPECT_LT(popUp.transform().localScale().x, 1.0f);
    scene.headless().RunSeconds(0.25f * kPopUpSeconds);
    EXPECT_EQ(popUp.transform().localScale(), math::Vec3(0.0f));
    EXPECT_NEAR(popUp.transform().position().y, 1.0f, 1e-5f) << "risen another half unit";
    EXPECT_TRUE(popUp.object().activeSelf()) << "pooled pop-ups stay active, at scale zero";

    scene.fx->PlayMoneyEarnFX({-2.0f, 0.0f, 0.0f}, 7);
    ASSERT_EQ(scene.PopUps().size(), 1u) << "taken from the pool, not made anew";
    EXPECT_EQ(popUp.transform().localScale(), math::Vec3(1.0f));
    EXPECT_EQ(popUp.moneyText->text, "+7");
}

TEST(MoneyFx, OverlappingPopUpsEachGetAnInstanceAndThePoolKeepsThemAll) {
    FxScene scene;
    scene.headless().RunFrame();
    for (int i = 0; i < 3; ++i) {
        scene.fx->PlayMoneyEarnFX({0, 0, 0}, i);
        scene.headless().RunSeconds(0.2f * kPopUpSeconds);
    }
    EXPECT_EQ(scene.PopUps().size(), 3u);
    scene.headless().RunSeconds(kPopUpSeconds);
    for (int i = 0; i < 3; ++i) scene.fx->PlayMoneyEarnFX({0, 0, 0}, i);
    EXPECT_EQ(scene.PopUps().size(), 3u);
}

TEST(MoneyFx, TheTextIsPlusTheAmountInShortFormWithTwoDecimalsInSinglePrecision) {
    struct Case {
        std::int32_t amount;
        const char* text;
    };
    const Case cases[] = {
        {0, "+0"},
        {850, "+850"},
        {1000, "+1000"},
        {1001, "+1.00K"},
        {1500, "+1.50K"},
        {999'999, "+1000.00K"},
        {1'000'000, "+1.00M"},
        {2'500'000, "+2.50M"},
        {999'999'999, "+1000.00M"},  // 1,000,000,000 in single precision
        {1'000'000'000, "+1.00B"},
        {2'147'483'647, "+2.15B"},
    };
    for (const Case& c : cases) EXPECT_EQ(MoneyFx::MoneyText(c.amount), c.text) << c.amount;
}
