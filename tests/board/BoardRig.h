#pragma once
// A small coin-board scene on the headless engine with real physics: a
// director with a wallet, upgrade levels and a money counter; a board of
// radius 3 about the origin carrying the slots (tag "Entry") and, where
// asked, the obstacle sphere (tag "Obstacle"); the launcher behind the
// landing spot at (3, 0, 0); income fields on the rim, inactive until the
// income manager switches them on; and the coin template "Coin".
//
// Angles are in degrees about the board's up axis, 0 at the landing spot,
// counted the way the board turns, so a slot at -30 degrees reaches the
// landing spot after 30 degrees of turning. The board stands still until
// the test sets the coin tutorial as completed.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardManager.h"
#include "board/Coin.h"
#include "board/CoinManager.h"
#include "board/EntryPoint.h"
#include "board/IncomeField.h"
#include "board/IncomeManager.h"
#include "core/CoinCountManager.h"
#include "core/GameDirector.h"
#include "core/PoolManager.h"
#include "core/Settings.h"
#include "core/UpgradeData.h"
#include "core/UpgradeManager.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/MemoryBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "shop_ui/CoinCountUI.h"
#include "shop_ui/UpgradeButton.h"
#include "shop_ui/UpgradeUI.h"

struct SlotSpec {
    float angle = 0.0f;
    std::int32_t maxCoinCount = 5;
};

struct BoardLayout {
    std::vector<SlotSpec> slots{{0.0f}};
    float obstacleAngle = 180.0f;
    int incomeFields = 4;
    float fieldAngle = 90.0f;  // the first field; the others follow 40 degrees apart
    float baseRotationSpeed = 30.0f;
    float maxSpeed = 60.0f;
    float difficulty = 1.0f;
    bool withShop = false;  // the shop's merge and add-coin buttons
};

class BoardRig {
public:
    explicit BoardRig(std::shared_ptr<StoreSnapshot> storage = std::make_shared<StoreSnapshot>())
        : storage(std::move(storage)) {
        // Coins of earlier tests' scenes are gone; take their entries out of the pool.
        for (int i = 0; i < 256; ++i) PoolManager<Coin>::GetPoolObject();
        materials.resize(3);
        for (std::size_t i = 0; i < materials.size(); ++i) materials[i].color.r = 0.25f * static_cast<float>(i + 1);
        headless.engine().templates().Register("Coin", [this](Scene& scene, Transform* parent) -> Object& {
            return BuildCoin(scene, parent);
        });
    }

    // Builds the scene; its start steps run with the next frame.
    void Build(const BoardLayout& layout = {}) {
        Scene& scene = headless.scene();
        Scene::AssemblyScope assembly(scene);
        settings.difficulty = layout.difficulty;
        BuildDirector(scene);
        if (layout.withShop) BuildShop(scene);
        BuildBoard(scene, layout);
        BuildLauncher(scene);
    }
    // Builds and runs the first frame.
    void Start(const BoardLayout& layout = {}) {
        Build(layout);
        headless.RunFrame();
    }

    KeyValueStore& store() { return headless.engine().store(); }
    // What a kill would leave: the last successful save.
    std::int32_t SavedInt(const std::string& key) const {
        auto found = storage->find(key);
        return found == storage->end() ? 0 : std::get<std::int32_t>(found->second);
    }
    // A stack for the slot "Slot<index>" in the store, as an earlier run left it.
    void StoreStack(int slot, const std::vector<std::int32_t>& levels) {
        const std::string name = "Slot" + std::to_string(slot);
        store().SetInt(name + "CoinCount", static_cast<std::int32_t>(levels.size()));
        for (std::size_t i = 0; i < levels.size(); ++i) store().SetInt(name + "coinLevel" + std::to_string(i), levels[i]);
    }
    std::vector<std::int32_t> Levels(int slot) const {
        std::vector<std::int32_t> levels;
        for (const Coin* coin : slots.at(static_cast<std::size_t>(slot))->coins()) levels.push_back(coin->CoinLevel());
        return levels;
    }
    std::vector<std::int32_t> SavedLevels(int slot) const {
        const std::string name = "Slot" + std::to_string(slot);
        std::vector<std::int32_t> levels;
        for (int i = 0; i < SavedInt(name + "CoinCount"); ++i) levels.push_back(SavedInt(name + "coinLevel" + std::to_string(i)));
        return levels;
    }
    Coin& NewCoin(std::int32_t level) {
        Coin& coin = headless.engine().templates().Copy<Coin>("Coin", headless.scene());
        coin.SetLevel(level);
        return coin;
    }

    std::shared_ptr<StoreSnapshot> storage;
    std::vector<Material> materials;
    Settings settings;
    HeadlessEngine headless{std::make_unique<KeyValueStore>(std::make_unique<MemoryBackend>(storage))};

    GameDirector* director = nullptr;
    CoinCountManager* wallet = nullptr;
    CoinCountUI* moneyCounter = nullptr;
    BoardManager* board = nullptr;
    IncomeManager* incomeManager = nullptr;
    CoinManager* launcher = nullptr;
    Transform* landingSpot = nullptr;
    Transform* obstacle = nullptr;
    ParticleSystem* spinParticles = nullptr;
    std::vector<EntryPoint*> slots;
    std::vector<IncomeField*> fields;
    UpgradeData mergeData = ShopUpgrade(KeyForInt::MergeCoinsLevel, "Merge", 10);
    UpgradeData addCoinData = ShopUpgrade(KeyForInt::AddCoinLevel, "Add Coin", 5);
    UpgradeButton* mergeButton = nullptr;
    UpgradeButton* addCoinButton = nullptr;

private:
    static UpgradeData ShopUpgrade(KeyForInt key, std::string name, std::int32_t cost) {
        UpgradeData data;
        data.upgradeKey = key;
        data.upgradeName = std::move(name);
        data.maxLevel = -1;
        data.cost = cost;
        data.costIncrease = 10;
        return data;
    }

    UpgradeButton& ShopButton(Scene& scene, Object& panel, UpgradeData& data) {
        Object& object = scene.Create(data.upgradeName + "Button", &panel.transform());
        UpgradeButton& shopButton = object.AddComponent<UpgradeButton>();
        shopButton.upgradeData = &data;
        shopButton.button = &object.AddComponent<Button>();
        shopButton.nameText = &scene.Create("Name", &object.transform()).AddComponent<Label>();
        shopButton.levelText = &scene.Create("Level", &object.transform()).AddComponent<Label>();
        shopButton.costText = &scene.Create("Cost", &object.transform()).AddComponent<Label>();
        shopButton.upgradeIcon = &scene.Create("Icon", &object.transform()).AddComponent<Image>();
        shopButton.overlay = &scene.Create("Overlay", &object.transform());
        return shopButton;
    }

    void BuildShop(Scene& scene) {
        Object& panel = scene.Create("Shop");
        UpgradeUI& shop = panel.AddComponent<UpgradeUI>();
        mergeButton = &ShopButton(scene, panel, mergeData);
        addCoinButton = &ShopButton(scene, panel, addCoinData);
        shop.upgradeButtons = {mergeButton, addCoinButton};
        director->upgradeUI = &shop;
    }

    static math::Vec3 OnRim(float angle, float radius = 3.0f) {
        // The board turns anticlockwise seen from above (about +y), which
        // carries a point at a negative angle towards the landing spot.
        const float radians = glm::radians(angle);
        return {radius * std::cos(radians), 0.0f, -radius * std::sin(radians)};
    }

    Object& BuildCoin(Scene& scene, Transform* parent) {
        Object& root = scene.Create("Coin", parent);
        Rigidbody& body = root.AddComponent<Rigidbody>();
        body.SetKinematic(true);
        BoxCollider& box = root.AddComponent<BoxCollider>();
        box.SetSize({0.5f, 0.1f, 0.5f});
        box.SetTrigger(true);
        Object& mesh = scene.Create("CoinMesh", &root.transform());
        mesh.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        Object& trail = scene.Create("Trail", &root.transform());
        Coin& coin = root.AddComponent<Coin>();
        coin.rigidbody = &body;
        coin.boxCollider = &box;
        coin.coinMesh = &mesh.AddComponent<MeshRenderer>();
        coin.coinMaterials = materials;
        coin.trail = &trail;
        return root;
    }

    void BuildDirector(Scene& scene) {
        Object& object = scene.Create("Director");
        wallet = &object.AddComponent<CoinCountManager>();
        UpgradeManager& upgrades = object.AddComponent<UpgradeManager>();
        moneyCounter = &object.AddComponent<CoinCountUI>();
        moneyCounter->coinCountText = &scene.Create("CoinCountText", &object.transform()).AddComponent<Label>();
        moneyCounter->incomeText = &scene.Create("IncomeText", &object.transform()).AddComponent<Label>();
        moneyCounter->coinIconTransform = &scene.Create("CoinIcon", &object.transform()).AddComponent<RectTransform>();
        director = &object.AddComponent<GameDirector>();
        director->settings = &settings;
        director->coinCountManager = wallet;
        director->upgradeManager = &upgrades;
        director->coinCountUI = moneyCounter;
        // Only the instance and its references are needed here, not the level set-up.
        director->SetEnabled(false);
    }

    void BuildBoard(Scene& scene, const BoardLayout& layout) {
        Object& object = scene.Create("Board");
        object.AddComponent<Rigidbody>().SetKinematic(true);
        board = &object.AddComponent<BoardManager>();
        board->gameDirector = director;
        board->baseRotationSpeed = layout.baseRotationSpeed;
        board->maxSpeed = layout.maxSpeed;
        spinParticles = &scene.Create("BoardSpin", &object.transform()).AddComponent<ParticleSystem>();
        board->boardSpinPS = spinParticles;
        for (std::size_t i = 0; i < layout.slots.size(); ++i) {
            Object& slotObject = scene.Create("Slot" + std::to_string(i), &object.transform());
            slotObject.SetTag("Entry");
            slotObject.transform().SetLocalPosition(OnRim(layout.slots[i].angle));
            slotObject.AddComponent<BoxCollider>().SetSize({0.8f, 0.4f, 0.8f});
            slotObject.GetComponent<BoxCollider>()->SetTrigger(true);
            EntryPoint& slot = slotObject.AddComponent<EntryPoint>();
            slot.maxCoinCount = layout.slots[i].maxCoinCount;
            slot.distanceBetweenCoins = 0.2f;
            slot.coinStartPosition = &scene.Create("CoinStart", &slotObject.transform()).transform();
            slot.coinStartPosition->SetLocalPosition({0.0f, 0.1f, -0.4f});
            slot.coinPrefab = "Coin";
            slots.push_back(&slot);
            board->entryPoints.push_back(&slot);
        }
        Object& sphere = scene.Create("Obstacle", &object.transform());
        sphere.SetTag("Obstacle");
        sphere.transform().SetLocalPosition(OnRim(layout.obstacleAngle));
        sphere.transform().SetLocalScale(math::Vec3(0.6f));
        sphere.AddComponent<SphereCollider>().SetTrigger(true);
        obstacle = &sphere.transform();
        board->obstacleSphere = obstacle;

        Object& managerObject = scene.Create("IncomeManager");
        incomeManager = &managerObject.AddComponent<IncomeManager>();
        board->incomeManager = incomeManager;
        for (int i = 0; i < layout.incomeFields; ++i) {
            Object& field = scene.Create("IncomeField" + std::to_string(i));
            field.transform().SetPosition(OnRim(layout.fieldAngle + 40.0f * static_cast<float>(i)));
            field.AddComponent<BoxCollider>().SetSize(math::Vec3(0.6f));
            field.GetComponent<BoxCollider>()->SetTrigger(true);
            IncomeField& income = field.AddComponent<IncomeField>();
            income.model = &scene.Create("Model", &field.transform()).transform();
            field.SetActive(false);
            fields.push_back(&income);
            incomeManager->incomeFields.push_back(&income);
        }
    }

    void BuildLauncher(Scene& scene) {
        landingSpot = &scene.Create("LandingSpot").transform();
        landingSpot->SetPosition(OnRim(0.0f));
        Object& object = scene.Create("Launcher");
        // The row runs outwards from behind the landing spot.
        object.transform().SetPosition({5.0f, 0.0f, 0.0f});
        object.transform().SetEulerAngles({0.0f, -90.0f, 0.0f});
        launcher = &object.AddComponent<CoinManager>();
        launcher->coinPrefab = "Coin";
        launcher->targetPosition = landingSpot;
    }
};
