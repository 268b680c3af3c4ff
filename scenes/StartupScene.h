#pragma once
// The start-up scene (build index 0): the intro clip over a plain backdrop,
// the hidden loading image, and the controller the scene data names. It
// hands nothing to the game scene; whatever the game needs comes from the
// store.
#include <string>
#include <string_view>

#include "platform/data/Data.h"

class Engine;
class Scene;

inline constexpr int kStartupSceneIndex = 0;

// The two controllers a start-up scene can carry.
enum class StartupController {
    StartupManager,  // waits for the publisher SDK, with the loading image
    VideoUI,         // loads build index 1 at the end of the fade, without the SDK
};

inline std::span<const EnumName<StartupController>> EnumNamesOf(TypeTag<StartupController>) {
    static constexpr EnumName<StartupController> names[] = {
        {"StartupManager", StartupController::StartupManager},
        {"VideoUI", StartupController::VideoUI},
    };
    return names;
}

// The scene's designer values, in this file of the data folder.
inline constexpr std::string_view kStartupFile = "startup.json";
struct StartupSceneData {
    StartupController controller = StartupController::StartupManager;
    // The scene StartupManager loads; 1, the game scene, is the only other
    // scene (loading 0 would replay the start-up scene without end).
    int gameSceneIndex = 1;
    std::string introTitle;  // the title card's text
};

inline const FieldList<StartupSceneData>& FieldsOf(TypeTag<StartupSceneData>) {
    static const FieldList<StartupSceneData> fields{
        Required("controller", &StartupSceneData::controller),
        Required("gameSceneIndex", &StartupSceneData::gameSceneIndex, InRange{1, 1}),
        Required("introTitle", &StartupSceneData::introTitle),
    };
    return fields;
}

// Fills a freshly made scene. `data` must outlive every scene built from it.
void BuildStartupScene(Scene& scene, const StartupSceneData& data);
// Registers BuildStartupScene under kStartupSceneIndex.
void RegisterStartupScene(Engine& engine, const StartupSceneData& data);
