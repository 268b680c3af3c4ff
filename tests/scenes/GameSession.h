#pragma once
// The real game scene on the headless engine, built from the shipped data
// in data/. Adjust `data` before Start(). Sessions over one `storage` see
// what earlier ones saved, like the game launched again; one session at a
// time (one engine at a time).
#include <memory>
#include <stdexcept>
#include <string>

#include "core/GameDirector.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/store/MemoryBackend.h"
#include "scenes/GameData.h"
#include "scenes/GameScene.h"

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

    std::shared_ptr<StoreSnapshot> storage;
    GameData data;  // outlives the engine, whose scene refers to it
    HeadlessEngine headless{std::make_unique<KeyValueStore>(std::make_unique<MemoryBackend>(storage))};
};
