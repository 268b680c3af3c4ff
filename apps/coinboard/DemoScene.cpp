/*
 * Puts the whole demo together from code. BuildDemoScene makes the camera and light, then the
 * board, launcher, income fields and HUD, and last the intro, which needs the HUD's group. Show
 * and Part are the shared steps for a visible mesh and a placed object, and Coin builds on both.
 * Sizes follow from the constants below, so that parts rest on each other without gaps.
 */
#include "apps/coinboard/DemoScene.h"

#include <cmath>

#include "apps/coinboard/DemoAssets.h"
#include "apps/coinboard/DemoHud.h"
#include "apps/coinboard/IntroFade.h"
#include "apps/coinboard/Spinner.h"
#include "apps/coinboard/TapBurst.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/VideoPlayer.h"
#include "platform/scene/Scene.h"

namespace {

constexpr float kBoardTop = 0.75f;
constexpr float kBoardRadius = 2.6f;
// 0.058 is the height of boardMesh at width 1 and must change with it in DemoAssets; scaled to the
// board's width of 5.2 it gives about 0.30.
constexpr float kBoardThickness = 0.058f * kBoardRadius * 2.0f;
constexpr float kSlotRadius = 1.85f;
constexpr int kSlotCount = 8;
constexpr float kCoinWidth = 0.74f;
// The same for coinMesh, whose height is 0.18 at width 1: a coin is about 0.133 thick.
constexpr float kCoinThickness = 0.18f * kCoinWidth;

MeshRenderer& Show(Object& object, const MeshPtr& mesh, const Material& material) {
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.SetSharedMaterial(material);
    return renderer;
}

Object& Part(Scene& scene, const char* name, Transform* parent, math::Vec3 position, math::Vec3 scale) {
    Object& object = scene.Create(name, parent);
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalScale(scale);
    return object;
}

// A coin as the game builds it: a root that moves, and a child mesh that
// shows the level's material and turns on its own.
Object& Coin(Scene& scene, const DemoAssets& assets, Transform* parent, int level, math::Vec3 position) {
    Object& coin = Part(scene, "Coin", parent, position, math::Vec3(1.0f));
    // Levels start at 1, and the looks repeat: with seven of them, level 8 gives 7 % 7 = 0, the
    // first look again.
    const size_t look = static_cast<size_t>(level - 1) % assets.coinLevels.size();
    Object& mesh = Part(scene, "CoinMesh", &coin.transform(), {0, 0, 0}, math::Vec3(kCoinWidth));
    Show(mesh, assets.coinMesh, assets.coinLevels[look]);
    // The face mesh is slightly taller than the coin, 0.195 against 0.18, so it stands out by
    // about 0.006 on both sides once scaled.
    Object& face = Part(scene, "CoinFace", &mesh.transform(), {0, 0, 0}, {0.72f, 1.0f, 0.72f});
    Show(face, assets.coinFaceMesh, assets.coinFaces[look]).castsShadow = false;
    return coin;
}

void Board(Scene& scene, const DemoAssets& assets, Camera& camera) {
    Object& stage = Part(scene, "Stage", nullptr, {0, 0, 0.4f}, math::Vec3(11.0f));
    Show(stage, assets.stageMesh, assets.stage).receivesShadows = true;
    // This replaces the height given above. The stage is 0.06 * 11 = 0.66 thick, so lowering its
    // centre by half of that puts its top at height 0, where the fields stand.
    stage.transform().SetLocalPosition({0.0f, -0.33f, 0.4f});

    Object& pedestal = Part(scene, "Pedestal", nullptr, {0, 0.3f, 0}, math::Vec3(kBoardRadius * 1.3f));
    Show(pedestal, assets.boardMesh, assets.pedestal);

    // The board's slab is kBoardThickness thick with its top at kBoardTop.
    Object& board = Part(scene, "Board", nullptr, {0, kBoardTop - kBoardThickness * 0.5f, 0}, math::Vec3(1.0f));
    // The spinner sits on the root, so rim, slots, coins and obstacle turn along as its children.
    // At 24 degrees a second a turn takes 15 seconds.
    board.AddComponent<Spinner>().degreesPerSecond = 24.0f;
    // Only this child carries the board's width; the root stays at scale 1 so that the positions
    // and sizes of its other children are in plain scene units.
    Object& top = Part(scene, "BoardTop", &board.transform(), {0, 0, 0}, math::Vec3(kBoardRadius * 2.0f));
    Show(top, assets.boardMesh, assets.boardTop).receivesShadows = true;
    Object& rim = Part(scene, "Rim", &board.transform(), {0, kBoardThickness * 0.5f, 0},
                       math::Vec3(kBoardRadius * 2.0f + 0.12f));
    Show(rim, assets.rimMesh, assets.rim).castsShadow = false;

    for (int i = 0; i < kSlotCount; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kSlotCount;
        // Slot 0 lies at +z and slot 2, a quarter turn on, at +x. The extra 0.003 lifts the flat
        // wells off the board's surface, as two surfaces at one height would flicker.
        const math::Vec3 at{kSlotRadius * std::sin(angle), kBoardThickness * 0.5f + 0.003f, kSlotRadius * std::cos(angle)};
        Object& slot = Part(scene, "Slot", &board.transform(), at, math::Vec3(1.0f));
        Object& well = Part(scene, "SlotWell", &slot.transform(), {0, 0, 0}, math::Vec3(kCoinWidth * 1.3f));
        Show(well, assets.discMesh, assets.slotWell).castsShadow = false;
        Object& ring = Part(scene, "SlotRing", &slot.transform(), {0, 0, 0},
                            {kCoinWidth * 1.36f, kCoinWidth * 0.4f, kCoinWidth * 1.36f});
        Show(ring, assets.ringMesh, assets.slotRing).castsShadow = false;
        // Stacks run 1, 2, 3 and over again, and the levels go from 1 to 7, so the eighth slot has
        // two coins of level 1.
        const int stack = i % 3 + 1;
        for (int c = 0; c < stack; ++c) {
            // Each coin's centre is half a thickness above the one below's top: about 0.072 for
            // the first and 0.205 for the second.
            Coin(scene, assets, &slot.transform(), i % 7 + 1,
                 {0.0f, kCoinThickness * (static_cast<float>(c) + 0.5f) + 0.005f, 0.0f});
        }
    }
    // Raised by 0.17, half its height of 0.34, so that the box stands on the board.
    Object& obstacle = Part(scene, "Obstacle", &board.transform(), {0, kBoardThickness * 0.5f + 0.17f, 0},
                            {0.55f, 0.34f, 0.55f});
    obstacle.transform().SetLocalEulerAngles({0, 45, 0});
    Show(obstacle, assets.boxMesh, assets.obstacle);

    // Given no parent, so the particles' object does not turn with the board. Nothing plays it
    // here; it is handed to the TapBurst below.
    Object& burstObject = Part(scene, "TapBurst", nullptr, {0, kBoardTop, 0}, math::Vec3(1.0f));
    auto& burst = burstObject.AddComponent<ParticleSystem>();
    burst.burstCount = 36;
    burst.lifetime = {0.45f, 0.8f};
    burst.speed = {2.5f, 5.0f};
    burst.coneAngle = 55.0f;
    burst.acceleration = {0.0f, -9.0f, 0.0f};
    burst.size = {0.42f, 0.08f};
    burst.spinRange = {-180.0f, 180.0f};
    burst.startColor = {1.0f, 0.85f, 0.2f, 1.0f};
    burst.endColor = {1.0f, 0.4f, 0.3f, 0.0f};
    burst.texture = assets.sparkle;
    auto& tap = board.AddComponent<TapBurst>();
    tap.camera = &camera;
    tap.burst = &burst;
    tap.boardTop = kBoardTop + 0.02f;
    tap.boardRadius = kBoardRadius;
}

void Launcher(Scene& scene, const DemoAssets& assets) {
    Object& rail = Part(scene, "Rail", nullptr, {0, 0.05f, -3.75f}, {3.9f, 0.18f, 0.5f});
    Show(rail, assets.boxMesh, assets.rail);
    for (int i = 0; i < 5; ++i) {
        // The five coins are centred on x = 0, from -1.52 to 1.52, with 0.02 between neighbours.
        // The rail's top is at 0.05 + 0.09 = 0.14, and half a coin's width above it the coin
        // stands on the rail.
        Object& coin = Coin(scene, assets, nullptr, 1, {-1.52f + 0.76f * static_cast<float>(i), 0.14f + kCoinWidth * 0.5f, -3.75f});
        // Waiting coins stand on their edge, faces to the camera.
        coin.transform().GetChild(0).SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    }
}

void IncomeFields(Scene& scene, const DemoAssets& assets) {
    for (float side : {-1.0f, 1.0f}) {
        Object& field = Part(scene, "IncomeField", nullptr, {side * 2.25f, 0.05f, -2.65f}, {0.8f, 0.1f, 0.8f});
        Show(field, assets.boxMesh, assets.incomeField).castsShadow = false;
        // A separate object at scale 1, because the field's own scale is flat and would be passed
        // on to a child.
        Object& sparkles = Part(scene, "FieldSparkles", nullptr, {side * 2.25f, 0.12f, -2.65f}, math::Vec3(1.0f));
        auto& stream = sparkles.AddComponent<ParticleSystem>();
        // No burst here: the stream comes from the emission rate alone, and looping keeps it
        // going.
        stream.burstCount = 0;
        stream.emissionRate = 7.0f;
        stream.looping = true;
        stream.lifetime = {1.0f, 1.6f};
        stream.speed = {0.5f, 1.1f};
        stream.coneAngle = 12.0f;
        stream.spawnRadius = 0.4f;
        stream.acceleration = {0.0f, 0.3f, 0.0f};
        stream.size = {0.2f, 0.05f};
        stream.startColor = {0.2f, 0.85f, 0.4f, 1.0f};
        stream.endColor = {0.6f, 1.0f, 0.5f, 0.0f};
        stream.texture = assets.sparkle;
        stream.Play();
    }
}

}  // namespace

void BuildDemoScene(Scene& scene, const DemoAssets& assets) {
    Object& cameraObject = scene.Create("Camera");
    cameraObject.transform().SetPosition({0.0f, 8.6f, -7.9f});
    cameraObject.transform().LookAt({0.0f, 0.0f, -0.9f});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 52.0f;
    camera.backgroundTop = HexColor(0x7A8CFF);
    camera.backgroundBottom = HexColor(0xFFC6DD);

    Object& sun = scene.Create("Sun");
    sun.transform().SetRotation(math::LookRotation({0.5f, -0.75f, 0.45f}));
    auto& light = sun.AddComponent<DirectionalLight>();
    light.color = {0.86f, 0.82f, 0.76f};
    light.ambientSky = {0.36f, 0.38f, 0.5f};
    light.ambientGround = {0.16f, 0.13f, 0.18f};

    // The board comes after the camera because its TapBurst keeps a pointer to it.
    Board(scene, assets, camera);
    Launcher(scene, assets);
    IncomeFields(scene, assets);
    PanelGroup& hud = BuildDemoHud(scene);

    Object& intro = scene.Create("Intro");
    auto& player = intro.AddComponent<VideoPlayer>();
    player.clip.title = "Coin Board";
    auto& fade = intro.AddComponent<IntroFade>();
    fade.player = &player;
    fade.hud = &hud;
}
