/*
 * Checks the animator's state machine against a small controller with two layers. Triggers and
 * floats are addressed by hash. A trigger only marks a request, which the next frame step turns
 * into state changes, while weights, floats and Rebind take effect at once. Wrong parameters at
 * run time cost a log line and nothing else, whereas wrong names inside a controller are reported
 * by a separate check, with the path of the entry at fault.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/backends/headless/HeadlessEngine.h"

namespace {

const std::int32_t kGo = Animator::StringToHash("Go");
const std::int32_t kStop = Animator::StringToHash("Stop");
const std::int32_t kSpeed = Animator::StringToHash("Speed");

// Base: Idle -Go-> Walk (blend "Speed"), any -Stop-> Idle.
// Arms (weight 0.25): Down -Go-> Up.
AnimatorController TwoLayers() {
    AnimatorController controller;
    controller.triggers = {"Go", "Stop"};
    controller.floats = {{"Speed", 0.5f}};
    AnimatorLayer base;
    base.name = "Base";
    base.defaultState = "Idle";
    base.states = {{"Idle", ""}, {"Walk", "Speed"}};
    // An empty source state stands for any state, so "Stop" works from wherever the layer is. In
    // the states above, an empty second field means no blend parameter.
    base.transitions = {{"Idle", "Go", "Walk"}, {"", "Stop", "Idle"}};
    AnimatorLayer arms;
    arms.name = "Arms";
    arms.defaultWeight = 0.25f;
    arms.defaultState = "Down";
    arms.states = {{"Down", ""}, {"Up", ""}};
    arms.transitions = {{"Down", "Go", "Up"}};
    controller.layers = {base, arms};
    return controller;
}

struct AnimatorRig {
    // The animator is handed a pointer to the rig's own controller, so a test that alters the
    // controller alters what the animator sees.
    AnimatorRig() { animator.SetController(&controller); }

    HeadlessEngine headless;
    AnimatorController controller = TwoLayers();
    Animator& animator = headless.scene().Create("character").AddComponent<Animator>();
};

// Writes each play as "layer:state", so that one comparison covers both the states entered and
// their order across layers.
std::vector<std::string> Played(const Animator& animator) {
    std::vector<std::string> played;
    for (const AnimatorPlay& play : animator.played()) played.push_back(std::to_string(play.layer) + ":" + play.state);
    return played;
}

}  // namespace

TEST(Animator, ATriggerMovesEveryLayerThatHasATransitionAtTheNextFrameAndIsThenCleared) {
    AnimatorRig rig;
    rig.animator.SetTrigger(kGo);
    EXPECT_EQ(rig.animator.CurrentStateName(0), "Idle");  // not before the frame step

    rig.headless.RunFrame();
    EXPECT_EQ(rig.animator.CurrentStateName(0), "Walk");
    EXPECT_EQ(rig.animator.CurrentStateName(1), "Up");
    // One "Go" moved both layers, so the trigger can be cleared only after every layer has had its
    // chance to take it.
    EXPECT_FALSE(rig.animator.IsTriggerSet(kGo));
    EXPECT_FLOAT_EQ(rig.animator.CurrentBlend(0), 0.5f);
    // The blend is read from the float when asked for, so no frame has to pass.
    rig.animator.SetFloat(kSpeed, 0.9f);
    EXPECT_FLOAT_EQ(rig.animator.CurrentBlend(0), 0.9f);
    // The default states count as plays too, and within one step layer 0 comes before layer 1.
    EXPECT_EQ(Played(rig.animator), (std::vector<std::string>{"0:Idle", "1:Down", "0:Walk", "1:Up"}));
}

TEST(Animator, ATriggerWithoutATransitionFromTheCurrentStateStaysSetUntilTaken) {
    AnimatorRig rig;
    rig.animator.SetTrigger(kGo);
    rig.headless.RunFrame();
    rig.animator.SetTrigger(kGo);  // Walk has no "Go" transition, nor has Up
    // Several frames show that an unused trigger does not expire.
    rig.headless.RunFrames(3);
    EXPECT_TRUE(rig.animator.IsTriggerSet(kGo));

    rig.animator.SetTrigger(kStop);  // from any state
    // "Stop" takes Base from Walk to Idle. "Go" is still waiting but is not taken in this same
    // step: a layer makes one move per frame, so Idle can be seen before Walk returns.
    rig.headless.RunFrame();
    EXPECT_EQ(rig.animator.CurrentStateName(0), "Idle");
    rig.headless.RunFrame();  // the waiting "Go" is taken from Idle now
    EXPECT_EQ(rig.animator.CurrentStateName(0), "Walk");
    EXPECT_FALSE(rig.animator.IsTriggerSet(kGo));
}

TEST(Animator, RebindPutsStatesWeightsFloatsAndTriggersBackToTheirDefaults) {
    AnimatorRig rig;
    rig.animator.SetTrigger(kGo);
    rig.headless.RunFrame();
    rig.animator.SetFloat(kSpeed, 2.0f);
    rig.animator.SetLayerWeight(1, 0.75f);
    // Walk and Up have no way to use this, so it would still be set if Rebind did not clear it.
    rig.animator.SetTrigger(kGo);

    rig.animator.Rebind();
    EXPECT_EQ(rig.animator.CurrentStateName(0), "Idle");
    EXPECT_EQ(rig.animator.CurrentStateName(1), "Down");
    EXPECT_FLOAT_EQ(rig.animator.GetFloat(kSpeed), 0.5f);
    EXPECT_FLOAT_EQ(rig.animator.GetLayerWeight(1), 0.25f);
    EXPECT_FALSE(rig.animator.IsTriggerSet(kGo));
}

TEST(Animator, LayerWeightsAreClampedAndTheBaseLayerKeepsWeightOne) {
    AnimatorRig rig;
    struct Case {
        std::int32_t layer;
        float weight;
        float expected;
    };
    // On layer 1, 1.5 is cut to 1, -2 is raised to 0 and 0.4 passes unchanged. Layer 0 is asked
    // for 0 and still reports 1.
    for (const Case& c : {Case{1, 1.5f, 1.0f}, Case{1, -2.0f, 0.0f}, Case{1, 0.4f, 0.4f}, Case{0, 0.0f, 1.0f}}) {
        rig.animator.SetLayerWeight(c.layer, c.weight);
        EXPECT_FLOAT_EQ(rig.animator.GetLayerWeight(c.layer), c.expected) << c.layer << " " << c.weight;
    }
    EXPECT_EQ(rig.animator.GetLayerIndex("Arms"), 1);
    EXPECT_EQ(rig.animator.GetLayerIndex("UpperBody"), -1);
}

TEST(Animator, UnknownParametersAndLayersLogOneLineEachAndChangeNothing) {
    AnimatorRig rig;
    const std::size_t before = rig.headless.log().lines().size();
    rig.animator.SetTrigger(Animator::StringToHash("Jump"));
    rig.animator.SetFloat(kGo, 3.0f);  // a trigger, not a float
    rig.animator.SetLayerWeight(7, 1.0f);
    // The frame must add no further lines: a refused call leaves nothing behind to be complained
    // about again.
    rig.headless.RunFrame();

    const std::vector<std::string>& lines = rig.headless.log().lines();
    ASSERT_EQ(lines.size(), before + 3);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    for (std::size_t i = before; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind("animation: ", 0), 0u) << lines[i];
    EXPECT_EQ(rig.animator.CurrentStateName(0), "Idle");
    // The float call used the hash of "Go", and it must not have set the trigger of that name by
    // accident.
    EXPECT_FALSE(rig.animator.IsTriggerSet(kGo));
}

TEST(Animator, WithoutAControllerItHasNoLayersAndItsFrameStepDoesNothing) {
    HeadlessEngine headless;
    Animator& animator = headless.scene().Create("character").AddComponent<Animator>();
    headless.RunFrame();
    EXPECT_EQ(animator.layerCount(), 0);
    EXPECT_EQ(animator.CurrentStateName(0), "");
    EXPECT_TRUE(animator.played().empty());
}

TEST(AnimatorControllerChecks, EachNameAControllerDoesNotDeclareIsAFaultWithItsPath) {
    struct Case {
        const char* what;
        void (*spoil)(AnimatorController&);
        const char* location;
    };
    // Each entry spoils one name, and the location gives the map key and the list indices leading
    // to it. In "twice", the controller has two triggers, so the added one is number 2. It clashes
    // with the float "Speed", which shows that triggers and floats share one set of names. In
    // "blend", "Go" exists but is a trigger and not a float.
    const Case cases[] = {
        {"no layer", [](AnimatorController& c) { c.layers.clear(); }, "/controllers/C/layers"},
        {"default state", [](AnimatorController& c) { c.layers[0].defaultState = "Run"; },
         "/controllers/C/layers/0/defaultState"},
        {"from state", [](AnimatorController& c) { c.layers[0].transitions[0].from = "Sit"; },
         "/controllers/C/layers/0/transitions/0"},
        {"to state", [](AnimatorController& c) { c.layers[1].transitions[0].to = "Sideways"; },
         "/controllers/C/layers/1/transitions/0"},
        {"trigger", [](AnimatorController& c) { c.layers[0].transitions[1].trigger = "Halt"; },
         "/controllers/C/layers/0/transitions/1"},
        {"blend", [](AnimatorController& c) { c.layers[0].states[1].blendParameter = "Go"; },
         "/controllers/C/layers/0/states/1"},
        {"twice", [](AnimatorController& c) { c.triggers.push_back("Speed"); }, "/controllers/C/triggers/2"},
        {"layer twice", [](AnimatorController& c) { c.layers[1].name = "Base"; }, "/controllers/C/layers/1/name"},
    };
    // The unspoiled controller has to pass first, or the faults below could come from the starting
    // data and not from the change made.
    AnimatorControllerLibrary sound;
    sound.controllers["C"] = TwoLayers();
    EXPECT_FALSE(CheckAnimatorControllers(sound, "c.json"));
    for (const Case& c : cases) {
        AnimatorControllerLibrary library;
        library.controllers["C"] = TwoLayers();
        c.spoil(library.controllers["C"]);
        auto fault = CheckAnimatorControllers(library, "c.json");
        ASSERT_TRUE(fault) << c.what;
        EXPECT_EQ(fault->location, c.location) << c.what;
    }
}
