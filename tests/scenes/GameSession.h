#pragma once
// The real game scene on the headless engine, built from the shipped data
// in data/. Adjust `data` before Start(). Sessions over one `storage` see
// what earlier ones saved, like the game launched again; one session at a
// time (one engine at a time).
#include <memory>
#include <stdexcept>
#include <string>

#include "core/GameDirector.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/store/MemoryBackend.h"
#include "presentation/AdvancedSoundEffect.h"
#include "presentation/SimpleSoundEffect.h"
#include "scenes/GameData.h"
#include "scenes/GameScene.h"
#include "scenes/GameSceneParts.h"

inline std::string ShippedDataFolder() { return COINBOARD_DATA_DIR; }

class GameSession {
public:
    explicit GameSession(std::shared_ptr<StoreSnapshot> storage = std::make_shared<StoreSnapshot>())
        : storage(std::move(storage)) {
        if (auto fault = data.Load(DataFolder(ShippedDataFolder()))) throw std::runtime_error(fault->Text());
    }

    // Loads the game scene and runs its first frame.
    void Start() {
        RegisterGameScene(engine(), data);
        engine().LoadScene(kGameSceneIndex);
        headless.RunFrame();
    }

    Engine& engine() { return headless.engine(); }
    KeyValueStore& store() { return engine().store(); }
    GameDirector& director() { return *GameDirector::instance(); }
    GameSceneParts& parts() { return GameSceneParts::Of(director()); }

    // The first component of type T on the object called `name`.
    template <typename T>
    T& Find(const char* name) {
        Object* object = headless.scene().Find(name);
        T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
        if (component == nullptr) throw std::runtime_error(std::string("no such component on ") + name);
        return *component;
    }

    // What the last successful save left on "storage".
    std::int32_t SavedInt(const std::string& key) const {
        auto found = storage->find(key);
        return found == storage->end() ? 0 : std::get<std::int32_t>(found->second);
    }
    bool IsSaved(const std::string& key) const { return storage->contains(key); }

    // The play is one of the sound library's effect for `key`: its clip, or
    // one of its clips, at its volume (effects may share a clip).
    bool IsSound(const AudioPlay& play, SoundEffectKey key) const {
        for (const auto& effect : data.soundEffects.soundEffects) {
            if (effect->soundEffectKey != key) continue;
            if (const auto* simple = dynamic_cast<const SimpleSoundEffect*>(effect.get()))
                return simple->volume == play.volume && simple->clip != nullptr && simple->clip->name() == play.clip;
            if (const auto* advanced = dynamic_cast<const AdvancedSoundEffect*>(effect.get())) {
                if (advanced->volume != play.volume) return false;
                for (const AudioClip* clip : advanced->clips)
                    if (clip->name() == play.clip) return true;
            }
        }
        return false;
    }

    std::shared_ptr<StoreSnapshot> storage;
    GameData data;  // outlives the engine, whose scene refers to it
    HeadlessEngine headless{std::make_unique<KeyValueStore>(std::make_unique<MemoryBackend>(storage))};
};
