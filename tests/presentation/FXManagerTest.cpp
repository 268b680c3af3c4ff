/*
 * Checks the effects manager and its floating labels in a headless engine, where sounds,
 * vibrations and particles can be read back. The scene fixture registers small templates by name
 * and wires the manager to them; a test then plays effects and steps frames. Bursts come from
 * fixed rings of copies under the manager, while money pop-ups come from a pool that outlives a
 * scene. The label tests write their waits as fractions of the template durations.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameDirector.h"
#include "core/PoolManager.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelGroup.h"
#include "presentation/CameraPlacementManager.h"
#include "presentation/FXManager.h"
#include "presentation/HapticFeedback.h"
#include "presentation/MissFx.h"
#include "presentation/MoneyFx.h"
#include "presentation/TimeScaleManager.h"
#include "tests/presentation/AudioScene.h"

namespace {

constexpr float kPopUpSeconds = 1.0f;
constexpr float kMissSeconds = 0.9f;

void RegisterBurst(TemplateLibrary& templates, const std::string& name) {
    // The name is captured by value because the library keeps the maker after this call has
    // returned.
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
        // The text hangs under the root, so it moves and scales with the pop-up.
        popUp.moneyText = &scene.Create("text", &root.transform()).AddComponent<Label>();
        return root;
    });
}

void RegisterMiss(TemplateLibrary& templates) {
    templates.Register("miss", [](Scene& scene, Transform* parent) -> Object& {
        Object& root = scene.Create("miss", parent);
        MissFx& miss = root.AddComponent<MissFx>();
        miss.duration = kMissSeconds;
        miss.panel = &scene.Create("label", &root.transform()).AddComponent<PanelGroup>();
        return root;
    });
}

// Every game sound under its own clip (the built-in clips run out: the
// board tap shares the money's tick), an effects manager with its five
// rings, the pop-up and miss templates, and a camera rig the pop-ups face,
// known to a director that has nothing else.
struct FxScene {
    explicit FxScene(int pooledPopUps = 0) {
        // The pop-up pool outlives engines; entries of earlier ones read as gone and drop out.
        for (int i = 0; i < 64; ++i) PoolManager<MoneyFx>::GetPoolObject();
        // The switch is static and one test turns it off, so each scene turns it on again.
        HapticFeedback::SetIsOn(true);
        TemplateLibrary& templates = audio.headless.engine().templates();
        // These names must match the ones given to the manager below; Copies() also finds the
        // bursts by them.
        for (const char* name : {"collision", "merge", "coin success", "entry", "tap"}) RegisterBurst(templates, name);
        RegisterPopUp(templates);
        RegisterMiss(templates);
        profiles.cameraPlacementProfiles.push_back({.profileKey = CameraPlacementProfileKey::FollowPlayer});

        Scene& scene = audio.headless.scene();
        // The components are added and then given their fields while this scope is open. The rings
        // are there once the constructor returns: the ring test counts them before it has run a
        // frame.
        Scene::AssemblyScope assembly(scene);
        CameraPlacementManager& camera = scene.Create("camera rig").AddComponent<CameraPlacementManager>();
        camera.cameraManagerMode = CameraManagerMode::Manual;
        // The camera component points into this fixture, so a scene must stay where it was built
        // and not be copied.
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
        fx->tapPS = "tap";
        fx->moneyFx = "money pop-up";
        fx->moneyFxPooled = pooledPopUps;
        fx->missFx = "miss";
    }

    HeadlessEngine& headless() { return audio.headless; }
    // The copies of one template under the manager, in creation order.
    std::vector<ParticleSystem*> Copies(const std::string& name) {
        std::vector<ParticleSystem*> copies;
        // Looks at direct children only; index 0 is the copy that the first play uses.
        for (Transform* child : fx->transform().children())
            if (child->object().name() == name) copies.push_back(child->object().GetComponent<ParticleSystem>());
        return copies;
    }
    std::vector<MoneyFx*> PopUps() {
        std::vector<MoneyFx*> popUps;
        // Idle pooled pop-ups count too, since they stay in the hierarchy at scale zero; a test
        // that wants the visible ones must check the scale.
        fx->object().GetComponentsInChildren(popUps);
        return popUps;
    }

    // Some clips serve two sounds: chime for Positive and Merge, whoosh for PositivePerfect and
    // Denied, tick for Tick and BoardTap. A clip name alone does not tell which of the two was
    // asked for. Declared first, this member is ready before the constructor body uses its engine.
    AudioScene audio{{Simple(SoundEffectKey::Positive, "chime"), Simple(SoundEffectKey::PositivePerfect, "whoosh"),
                      Simple(SoundEffectKey::Button, "click"),
                      Simple(SoundEffectKey::Tick, "tick"), Simple(SoundEffectKey::Impact, "impact"),
                      Simple(SoundEffectKey::Merge, "chime"), Simple(SoundEffectKey::Coin, "clink"),
                      Simple(SoundEffectKey::CoinWood, "knock"),
                      Simple(SoundEffectKey::LevelComplete, "level_complete"), Simple(SoundEffectKey::Denied, "whoosh"),
                      Simple(SoundEffectKey::BoardTap, "tick")}};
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
        {"denied", [](FXManager& fx) { fx.PlayDeniedFX(); }, "whoosh", {HapticType::ImpactLight}},
        {"board tap", [&](FXManager& fx) { fx.PlayBoardTapFX(at); }, "tick", {}},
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
        // A new scene for each case keeps its vibration record free of the other cases.
        FxScene scene;
        // Counted first, so that a sound played while the scene was set up is not taken for the
        // effect's own.
        const std::size_t playsBefore = scene.audio.plays().size();
        c.play(*scene.fx);
        const std::string clip = scene.audio.plays().size() > playsBefore ? scene.audio.plays().back().clip : "";
        EXPECT_EQ(clip, c.clip) << c.event;
        // At most one sound may be added, so an effect that played a second one would fail even if
        // the last clip were right.
        EXPECT_EQ(scene.audio.plays().size(), playsBefore + (clip.empty() ? 0 : 1)) << c.event;
        EXPECT_EQ(scene.headless().hapticRecorder().triggers(), c.haptics) << c.event;
    }
}

TEST(FXManager, BurstsTakeTheirRingInTurnSoTheFifthCoinReplaysTheFirstInstance) {
    FxScene scene;
    ASSERT_EQ(scene.Copies("coin success").size(), 4u);
    for (ParticleSystem* copy : scene.Copies("coin success")) EXPECT_FALSE(copy->object().activeSelf());
    // With four copies, plays 0 to 3 fill the ring and play 4 goes back to copy 0; the play number
    // is kept as x.
    for (int i = 0; i < 5; ++i) scene.fx->PlayCoinSuccessFx({static_cast<float>(i), 0.0f, 0.0f}, {0, 90, 0}, false);
    // Copy 0 was last moved by play 4, copies 1 to 3 by the plays of their own number.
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
    // The ring has two copies, so the plays at z = 0, 1 and 2 land on copies 0, 1 and 0.
    scene.fx->PlayCollisionFX({0, 0, 2});
    const std::vector<ParticleSystem*> collisions = scene.Copies("collision");
    ASSERT_EQ(collisions.size(), 2u);
    EXPECT_FLOAT_EQ(collisions[0]->transform().position().z, 2.0f) << "the third restarts the first at the new spot";
    EXPECT_EQ(collisions[0]->transform().rotation(), math::Identity);

    // Playing the coin and collision rings must not wake the copies of another one.
    for (ParticleSystem* copy : scene.Copies("entry")) EXPECT_FALSE(copy->object().activeSelf()) << "never played";
    ASSERT_EQ(scene.Copies("merge").size(), 2u);
}

TEST(FXManager, ABoardTapBurstsUnderTheFingerFromARingOfThree) {
    FxScene scene;
    ASSERT_EQ(scene.Copies("tap").size(), 3u);
    // Taps 0 to 3 land on copies 0, 1, 2 and 0, so the first copy ends at x = 3, with the height
    // of the tap kept.
    for (int i = 0; i < 4; ++i) scene.fx->PlayBoardTapFX({static_cast<float>(i), 0.7f, 0.0f});
    ParticleSystem& first = *scene.Copies("tap")[0];
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_EQ(first.transform().position(), math::Vec3(3.0f, 0.7f, 0.0f)) << "the fourth tap reuses the first";
}

TEST(MissFx, ACollisionShowsMissBesideTheBurstWhichRisesFadesAndIsReusedByTheNext) {
    FxScene scene;
    scene.headless().RunFrame();
    const math::Vec3 hit{1.0f, 0.8f, -2.0f};
    scene.fx->PlayCollisionFX(hit);
    std::vector<MissFx*> labels;
    scene.fx->object().GetComponentsInChildren(labels);
    ASSERT_EQ(labels.size(), 1u);
    MissFx& miss = *labels[0];
    EXPECT_GT(miss.transform().position().y, hit.y) << "above the burst, so both show";
    EXPECT_LT(miss.transform().localScale().x, 1.0f) << "it pops in";
    EXPECT_FLOAT_EQ(miss.panel->alpha(), 1.0f);

    // 0.45 s of the 0.9 s: the pop is over and the fade has not begun.
    scene.headless().RunSeconds(0.5f * kMissSeconds);
    EXPECT_FLOAT_EQ(miss.transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(miss.panel->alpha(), 1.0f) << "held while it rises";
    const float risen = miss.transform().position().y;
    // Another 0.54 s makes 0.99 s, just past the 0.9 s the label lasts.
    scene.headless().RunSeconds(0.6f * kMissSeconds);
    EXPECT_GT(miss.transform().position().y, risen);
    EXPECT_FLOAT_EQ(miss.panel->alpha(), 0.0f) << "gone once its time is up";

    // The second hit is at x = 3, so a label still at the first hit's x = 1 fails the last check,
    // which asks for more than 2.
    scene.fx->PlayCollisionFX(hit + math::Vec3(2.0f, 0.0f, 0.0f));
    labels.clear();
    scene.fx->object().GetComponentsInChildren(labels);
    EXPECT_EQ(labels.size(), 1u) << "the next miss reuses the label";
    EXPECT_FLOAT_EQ(miss.panel->alpha(), 1.0f);
    EXPECT_GT(miss.transform().position().x, hit.x + 1.0f);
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
    // The last play is the money's tick, as the payment came after the merge.
    EXPECT_EQ(scene.audio.plays().back().groupVolume, 0.0f) << "the sound plays into the muted mixer";
}

TEST(FXManager, LevelCompleteCelebratesAtThePositionInAHalfSecondOfSlowMotion) {
    FxScene scene;
    scene.headless().RunFrame();
    scene.fx->PlayLevelCompleteFX({3.0f, 1.0f, 0.0f});
    EXPECT_EQ(scene.celebration->transform().position(), math::Vec3(3.0f, 1.0f, 0.0f));
    EXPECT_TRUE(scene.celebration->IsPlaying());
    // The clock drops to a tenth at once, with no ramp.
    EXPECT_FLOAT_EQ(scene.headless().clock().timeScale(), 0.1f);
    // 0.6 s outlasts the half second of slow motion, so the clock must be back at 1.
    scene.headless().RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(scene.headless().clock().timeScale(), 1.0f);
}

TEST(MoneyFx, PopUpsMadeAtLoadWaitUnseenAndServeTheFirstPaymentsWithoutNewOnes) {
    FxScene scene(/*pooledPopUps=*/2);
    scene.headless().RunFrame();
    ASSERT_EQ(scene.PopUps().size(), 2u);
    for (MoneyFx* popUp : scene.PopUps()) EXPECT_EQ(popUp->transform().localScale(), math::Vec3(0.0f)) << "unseen";
    // Two spots four units apart are used because payments at one spot add into a single pop-up.
    scene.fx->PlayMoneyEarnFX({-2.0f, 0.0f, 0.0f}, 5);
    scene.fx->PlayMoneyEarnFX({2.0f, 0.0f, 0.0f}, 7);
    ASSERT_EQ(scene.PopUps().size(), 2u) << "both spots are served from the pool";
    EXPECT_EQ(scene.PopUps()[0]->moneyText->text, "+5");
    EXPECT_EQ(scene.PopUps()[1]->moneyText->text, "+7");
}

TEST(MoneyFx, APopUpPunchesInRisesHoldsThenFadesAndReturnsToThePool) {
    FxScene scene;
    scene.headless().RunFrame();
    const math::Vec3 field{2.0f, 0.0f, 1.0f};
    scene.fx->PlayMoneyEarnFX(field, 1500);
    ASSERT_EQ(scene.PopUps().size(), 1u);
    MoneyFx& popUp = *scene.PopUps()[0];
    EXPECT_EQ(popUp.moneyText->text, "+1.50K");
    EXPECT_EQ(popUp.transform().position(), field + math::Vec3(0.0f, 0.5f, 0.0f));
    EXPECT_LT(popUp.transform().localScale().x, 0.7f) << "it starts smaller and punches in";
    const math::Vec3 towardsRig = glm::normalize(scene.rig - popUp.transform().position());
    EXPECT_NEAR(glm::dot(popUp.transform().forward(), towardsRig), 1.0f, 1e-4f) << "it faces the camera rig";

    // The three waits end at 0.55, 0.80 and 1.05 of the duration: in the hold, in the fade, and
    // after the end.
    scene.headless().RunSeconds(0.55f * kPopUpSeconds);
    EXPECT_EQ(popUp.transform().localScale(), math::Vec3(1.0f)) << "full size after the punch";
    EXPECT_EQ(popUp.moneyText->colour.a, 1.0f) << "fully shown for the first 60 %";
    EXPECT_GT(popUp.transform().position().y, 0.5f);
    scene.headless().RunSeconds(0.25f * kPopUpSeconds);
    EXPECT_EQ(popUp.transform().localScale(), math::Vec3(1.0f)) << "it fades at full size";
    EXPECT_GT(popUp.moneyText->colour.a, 0.0f);
    EXPECT_LT(popUp.moneyText->colour.a, 1.0f);
    scene.headless().RunSeconds(0.25f * kPopUpSeconds);
    EXPECT_EQ(popUp.transform().localScale(), math::Vec3(0.0f));
    EXPECT_NEAR(popUp.transform().position().y, 1.0f, 1e-5f) << "risen another half unit";
    EXPECT_TRUE(popUp.object().activeSelf()) << "pooled pop-ups stay active, at scale zero";

    // Paid at another spot, so a new figure is due rather than a sum; text and alpha must both be
    // set anew on the reused pop-up, whose text had faded out.
    scene.fx->PlayMoneyEarnFX({-2.0f, 0.0f, 0.0f}, 7);
    ASSERT_EQ(scene.PopUps().size(), 1u) << "taken from the pool, not made anew";
    EXPECT_EQ(popUp.moneyText->colour.a, 1.0f);
    EXPECT_EQ(popUp.moneyText->text, "+7");
    // The reused pop-up was left at scale zero, so reaching full size shows that its punch started
    // over.
    scene.headless().RunSeconds(0.3f * kPopUpSeconds);
    EXPECT_EQ(popUp.transform().localScale(), math::Vec3(1.0f)) << "a reused pop-up punches in to full size again";
}

// Payments that land on one spot together show as one figure; the money
// itself is paid by the caller, payment by payment.
TEST(MoneyFx, PaymentsAtOneSpotWhileItsPopUpHoldsAddIntoItsFigure) {
    FxScene scene;
    scene.headless().RunFrame();
    const math::Vec3 field{0.0f, 0.0f, 0.0f};
    // 198 and 201 must show as +399; the second comes 0.2 s in, while the first is still fully
    // shown.
    scene.fx->PlayMoneyEarnFX(field, 198);
    scene.headless().RunSeconds(0.2f * kPopUpSeconds);
    scene.fx->PlayMoneyEarnFX(field, 201);
    scene.fx->PlayMoneyEarnFX({3.0f, 0.0f, 0.0f}, 5);
    ASSERT_EQ(scene.PopUps().size(), 2u) << "another spot has its own pop-up";
    EXPECT_EQ(scene.PopUps()[0]->moneyText->text, "+399");
    EXPECT_EQ(scene.PopUps()[1]->moneyText->text, "+5");
    EXPECT_EQ(std::count_if(scene.audio.plays().begin(), scene.audio.plays().end(),
                            [](const AudioPlay& play) { return play.clip == "tick"; }),
              3)
        << "every payment still ticks";

    // Once the first one fades, the next payment there ends it for a fresh one.
    scene.headless().RunSeconds(0.5f * kPopUpSeconds);
    // Two of the largest int32 amounts make 4,294,967,294, which does not fit the type; the figure
    // stays at 2,147,483,647, shown as +2.15B.
    scene.fx->PlayMoneyEarnFX(field, 2'147'483'647);
    scene.fx->PlayMoneyEarnFX(field, 2'147'483'647);
    std::vector<std::string> shown;
    for (MoneyFx* popUp : scene.PopUps()) {
        // Scale zero marks a pop-up that is back in the pool, so leftovers do not count as shown.
        if (popUp->transform().localScale().x > 0.0f) shown.push_back(popUp->moneyText->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"+2.15B", "+5"})) << "one pop-up at the spot; a sum past the int range shows the largest amount";
}

TEST(MoneyFx, TheTextIsPlusTheAmountInShortFormWithTwoDecimalsInSinglePrecision) {
    struct Case {
        std::int32_t amount;
        const char* text;
    };
    // The amounts sit on both sides of each unit's border. 1000 is still written out and K starts
    // at 1001, while M and B start at exactly 1,000,000 and 1,000,000,000. 999,999 / 1000 =
    // 999.999 rounds to 1000.00K and does not move up to M.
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
    // 999,999,999 and 1,000,000,000 become the same single-precision number yet end in M and B, so
    // the unit has to be picked from the whole amount before the conversion.
    for (const Case& c : cases) EXPECT_EQ(MoneyFx::MoneyText(c.amount), c.text) << c.amount;
}
