/*
 * Runs JSON texts through LoadJson and SoundEffectLibrary::Build and checks either the effects
 * that come out or the text of the fault. BuildFault joins both stages into one string, so a test
 * need not know which of them refused the input. Clip names are looked up in the headless engine's
 * clip library, which finds "tick", "clink" and "knock" but not "bell".
 */
#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/data/Data.h"
#include "presentation/AdvancedSoundEffect.h"
#include "presentation/SimpleSoundEffect.h"
#include "presentation/SoundEffectLibrary.h"

namespace {

// Builds the library written as `json`; the fault's text, or empty when it builds.
std::string BuildFault(HeadlessEngine& headless, const std::string& json, SoundEffectLibrary& library) {
    LoadResult<SoundEffectLibraryData> data = LoadJson<SoundEffectLibraryData>(json, "sounds.json");
    // A fault in reading the JSON ends here, before Build has touched the library.
    if (!data) return data.error().Text();
    std::optional<DataError> fault = library.Build(data.value(), "sounds.json", headless.engine().audio().clips());
    return fault ? fault->Text() : std::string();
}

}  // namespace

TEST(SoundEffectLibrary, BuildsEachKindWithItsClipsAndSettingsInOrder) {
    HeadlessEngine headless;
    SoundEffectLibrary library;
    const std::string json = R"({"soundEffects": [
        {"kind": "Simple", "soundEffectKey": "Tick", "clip": "tick", "volume": 0.5, "loop": true},
        {"kind": "Advanced", "soundEffectKey": "Coin", "clips": ["clink", "knock"], "dontRepeatClips": true,
         "randomizePitch": true, "randomizationAmount": 0.1}]})";
    ASSERT_EQ(BuildFault(headless, json, library), "");
    ASSERT_EQ(library.soundEffects.size(), 2u);

    // The cast gives null when the effect is of another kind, and the ASSERT then ends the test
    // before the pointer is used.
    const auto* tick = dynamic_cast<const SimpleSoundEffect*>(library.soundEffects[0].get());
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->soundEffectKey, SoundEffectKey::Tick);
    EXPECT_EQ(tick->clip, headless.engine().audio().clips().Find("tick"));
    EXPECT_EQ(tick->volume, 0.5f);
    EXPECT_TRUE(tick->RequiresDedicatedAudioSource());

    const auto* coin = dynamic_cast<const AdvancedSoundEffect*>(library.soundEffects[1].get());
    ASSERT_NE(coin, nullptr);
    ASSERT_EQ(coin->clips.size(), 2u);
    EXPECT_EQ(coin->clips[1], headless.engine().audio().clips().Find("knock"));
    EXPECT_TRUE(coin->dontRepeatClips);
    // 0.1 has no exact binary form, so this equality needs the number read from the JSON to end up
    // as the same float as the literal.
    EXPECT_EQ(coin->randomizationAmount, 0.1f);
    EXPECT_EQ(coin->pitch, 1.0f) << "a left-out field keeps its default";
    EXPECT_FALSE(coin->RequiresDedicatedAudioSource());
}

TEST(SoundEffectLibrary, AFaultNamesTheFileAndPathAndLeavesTheLibraryEmpty) {
    struct Case {
        const char* effect;
        const char* fault;
    };
    // The first seven cases spell out the whole fault text, the last two only the path, which is
    // enough because the check looks for a substring. A clip that is left out is reported like an
    // empty name.
    const Case cases[] = {
        {R"({"kind": "Simple", "soundEffectKey": "Tick", "clip": "bell"})",
         "sounds.json: /soundEffects/1/clip: expected the name of a clip in the clip library, found \"bell\""},
        {R"({"kind": "Simple", "soundEffectKey": "Tick"})",
         "sounds.json: /soundEffects/1/clip: expected the name of a clip in the clip library, found \"\""},
        {R"({"kind": "Simple", "soundEffectKey": "Tick", "clip": "tick", "clips": ["tick"]})",
         "sounds.json: /soundEffects/1/clips: expected no clips on a Simple effect"},
        {R"({"kind": "Simple", "soundEffectKey": "Tick", "clip": "tick", "dontRepeatClips": true})",
         "sounds.json: /soundEffects/1/dontRepeatClips: expected no dontRepeatClips on a Simple effect"},
        {R"({"kind": "Advanced", "soundEffectKey": "Coin", "clips": []})",
         "sounds.json: /soundEffects/1/clips: expected at least one clip"},
        {R"({"kind": "Advanced", "soundEffectKey": "Coin", "clips": ["clink", "bell"]})",
         "sounds.json: /soundEffects/1/clips/1: expected the name of a clip in the clip library, found \"bell\""},
        {R"({"kind": "Advanced", "soundEffectKey": "Coin", "clip": "clink", "clips": ["clink"]})",
         "sounds.json: /soundEffects/1/clip: expected no clip on an Advanced effect"},
        {R"({"kind": "Simple", "soundEffectKey": "Ding", "clip": "tick"})", "/soundEffects/1/soundEffectKey"},
        {R"({"kind": "Simple", "soundEffectKey": "Tick", "clip": "tick", "volume": 2})", "/soundEffects/1/volume"},
    };
    HeadlessEngine headless;
    for (const Case& c : cases) {
        // A fresh library for each case keeps the emptiness check independent of the cases before
        // it.
        SoundEffectLibrary library;
        // A valid effect stands in front, so the faulty one has index 1 in the expected paths. It
        // also gives the emptiness check its point: the good effect ahead of the fault must not
        // stay in the library either.
        const std::string json = std::string(R"({"soundEffects": [{"kind": "Simple", "soundEffectKey": "Tick",
            "clip": "tick"}, )") + c.effect + "]}";
        const std::string fault = BuildFault(headless, json, library);
        // Should the library build after all, the fault is an empty string, the search finds
        // nothing and the case fails.
        EXPECT_NE(fault.find(c.fault), std::string::npos) << c.effect << "\n  gave: " << fault;
        EXPECT_TRUE(library.soundEffects.empty()) << c.effect;
    }
}
