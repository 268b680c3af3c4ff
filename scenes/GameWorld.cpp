/*
 * Builds the 3D world in two passes that meet through the engine's template library.
 * RegisterWorldTemplates stores builders under names, and BuildGameWorld creates the standing
 * objects; since the board and the income fields copy particle bursts by name while they are
 * built, registration has to come first. Later steps use what earlier ones made: the merge mark
 * needs the board, the launcher needs the landing spot. Slots, obstacle, landing spot and income
 * triggers are all placed at the layout's rim radius, so they line up as the board turns.
 * Components and template builders keep pointers and references into the game data.
 */
#include "scenes/GameWorld.h"

#include <span>
#include <string>

#include "board/BoardManager.h"
#include "board/Coin.h"
#include "board/CoinLean.h"
#include "board/CoinManager.h"
#include "board/EntryPoint.h"
#include "board/IncomeField.h"
#include "board/IncomeManager.h"
#include "board/MergeMark.h"
#include "core/GameDirector.h"
#include "core/SceneReference.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelGroup.h"
#include "presentation/AlwaysFace.h"
#include "presentation/CameraEditDrag.h"
#include "presentation/CameraPlacementManager.h"
#include "presentation/MissFx.h"
#include "presentation/MoneyFx.h"
#include "scenes/GameData.h"
#include "scenes/GameLooks.h"
#include "scenes/SceneDataChecks.h"
#include "scenes/ScreenAnchor.h"
#include "scenes/UiParts.h"

namespace {

// Both bursts are copied while the world is being built, so their templates must be registered by
// then; CheckTemplates refuses data that lacks either name.
constexpr const char* kBoardSpinTemplate = "BoardSpinSparks";
constexpr const char* kFieldSparklesTemplate = "FieldSparkles";
constexpr float kGrooveDepth = 0.03f;   // the groove's floor above the board's top
constexpr float kEntryHeight = 0.7f;    // of a slot's mouth collider
constexpr float kFieldOutset = 0.62f;   // a field's model beyond the board's edge
// Serves for both horizontal sides of the trigger, which is centred on the rim radius.
constexpr float kFieldTriggerDepth = 0.5f;

// With a null parent the local position is the world position. The scale also stretches any
// children, which is why the board, slots and fields stay unscaled and carry their stretched
// meshes on child parts.
Object& Part(Scene& scene, std::string name, Transform* parent, math::Vec3 localPosition,
             math::Vec3 scale = math::Vec3(1.0f)) {
    Object& object = scene.Create(std::move(name), parent);
    object.transform().SetLocalPosition(localPosition);
    object.transform().SetLocalScale(scale);
    return object;
}

// Leaves receivesShadows at the renderer's default; callers that want it set it on the returned
// reference.
MeshRenderer& Show(Object& object, const MeshPtr& mesh, const Material& material, bool castsShadow = true) {
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.SetSharedMaterial(material);
    renderer.castsShadow = castsShadow;
    return renderer;
}

// Copies a burst's data into the system without starting it. Gravity is a downward amount: 9 in
// the data becomes an acceleration of -9 along Y, and a negative number makes the particles rise.
// Without the sparkle flag the texture stays at the system's default.
void SetUp(ParticleSystem& system, const ParticleBurstData& burst, const GameLooks& looks) {
    system.burstCount = burst.burstCount;
    system.emissionRate = burst.emissionRate;
    system.duration = burst.duration;
    system.looping = burst.looping;
    system.lifetime = {burst.lifetimeMin, burst.lifetimeMax};
    system.speed = {burst.speedMin, burst.speedMax};
    system.coneAngle = burst.coneAngle;
    system.spawnRadius = burst.spawnRadius;
    system.acceleration = {0.0f, -burst.gravity, 0.0f};
    system.size = {burst.sizeStart, burst.sizeEnd};
    system.startColor = burst.startColour.vec();
    system.endColor = burst.endColour.vec();
    if (burst.sparkle) system.texture = looks.sparkle;
    system.additive = burst.additive;
}

// A coin: the moving root with its trigger and kinematic body, the mesh
// child that shows the level and turns on its own, and a sparkling trail.
Object& BuildCoin(Scene& scene, Transform* parent, const GameData& data) {
    const CoinTemplateData& look = data.templates.coin;
    Object& root = scene.Create(kCoinTemplate, parent);
    // A kinematic body is moved by code and ignores forces, and a trigger reports overlaps without
    // pushing anything.
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.SetKinematic(true);
    BoxCollider& collider = root.AddComponent<BoxCollider>();
    collider.SetTrigger(true);
    // The trigger is a cube with the coin's diameter on every side, so it is far from the flat
    // shape of the mesh. It sits on the root, where a lean or spin of the mesh does not turn it.
    collider.SetSize(math::Vec3(look.diameter));
    // The lean object sits between root and mesh: turning it carries the mesh along but leaves the
    // collider and the trail, which hang from the root, as they are.
    Object& lean = Part(scene, "CoinLean", &root.transform(), math::Vec3(0.0f));
    Object& mesh = Part(scene, "CoinMesh", &lean.transform(), math::Vec3(0.0f), math::Vec3(look.faceDiameter));
    // A quarter turn about X brings the mesh's local Z axis onto the vertical, so a coin face
    // modelled across Z lies flat.
    mesh.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    CoinLean& leaning = lean.AddComponent<CoinLean>();
    leaning.mesh = &mesh.transform();
    leaning.leanDegrees = look.leanDegrees;
    leaning.pivotDepth = look.diameter * 0.5f;
    Coin& coin = root.AddComponent<Coin>();
    coin.rigidbody = &body;
    coin.boxCollider = &collider;
    // front() needs at least one level material in the looks.
    coin.coinMesh = &Show(mesh, data.looks->coin, data.looks->coinLevels.front());
    // The span only borrows the list. The looks must outlive the coins, and resizing or replacing
    // the list while coins exist would leave them pointing at freed materials.
    coin.coinMaterials = std::span<const Material>(data.looks->coinLevels);
    Object& trail = Part(scene, "Trail", &root.transform(), math::Vec3(0.0f));
    // The entry must exist, since at() does not create one; CheckTemplates lists CoinTrail among
    // the required bursts.
    SetUp(trail.AddComponent<ParticleSystem>(), data.templates.particleBursts.at("CoinTrail"), *data.looks);
    // SetUp only fills in values, so the trail has to be started here.
    trail.GetComponent<ParticleSystem>()->Play();
    coin.trail = &trail;
    // Comes last, when the renderer and the materials that show a level are in place.
    coin.SetLevel(1);
    return root;
}

// A money pop-up: the world object that rises and shrinks, and its label
// on the pop-up canvas, held over it.
Object& BuildMoneyPopup(Scene& scene, Transform* parent, const GameData& data) {
    const MoneyPopupTemplateData& look = data.templates.moneyPopup;
    Object& root = scene.Create(kMoneyPopupTemplate, parent);
    MoneyFx& fx = root.AddComponent<MoneyFx>();
    fx.duration = look.duration;
    // The canvas must be in the scene before the first pop-up is copied; a pop-up cannot be built
    // without it.
    Object& canvas = Referenced(scene.Find(kPopupCanvas), "MoneyPopup", "the scene's pop-up canvas");
    // The box is 1.4 times as high as the font, which leaves room above and below the digits: a
    // size of 50 gives a box 70 high.
    Label& label = Display(Text(scene, "MoneyText", canvas, {.anchor = {0.0f, 0.0f}, .size = {420.0f, look.fontSize * 1.4f}},
                                look.fontSize, TextAlignment::Centre, look.colour.vec()),
                           look.fontSize * 0.1f);
    ScreenAnchor& anchor = label.object().AddComponent<ScreenAnchor>();
    // The label hangs from the canvas and not from the root, so this target is what ties its place
    // on screen to the rising world object.
    anchor.target = root.ref();
    // Found by the name BuildCamera gives the rig; renaming it there means renaming it here and in
    // BuildMissPopup.
    anchor.camera = Referenced(scene.Find("CameraRig"), "MoneyPopup", "the scene's camera rig").GetComponent<Camera>();
    anchor.canvas = canvas.GetComponent<Canvas>();
    fx.moneyText = &label;
    return root;
}

// The "Miss" label: light coral on a dark pill, held over its world object
// like a money pop-up's label. Nothing can draw an outline, so the pill
// gives the contrast over the wood, the table and the bursts alike.
Object& BuildMissPopup(Scene& scene, Transform* parent) {
    constexpr float kFontSize = 64.0f;  // reference px: readable at phone size
    Object& root = scene.Create(kMissPopupTemplate, parent);
    MissFx& fx = root.AddComponent<MissFx>();
    Object& canvas = Referenced(scene.Find(kPopupCanvas), "MissPopup", "the scene's pop-up canvas");
    Object& pill = Element(scene, "MissBacking", canvas, {.anchor = {0.0f, 0.0f}, .size = {230.0f, 96.0f}});
    // The corner radius is half of the pill's height of 96, which makes both ends full half
    // circles.
    Picture(pill, {0.1f, 0.03f, 0.06f, 0.85f}).cornerRadius = 48.0f;
    // The group sits on the pill, with the text as the pill's child, so fading the group fades
    // both. It starts at alpha 0, hidden until something raises it, and lets touches through to
    // whatever lies beneath.
    PanelGroup& group = pill.AddComponent<PanelGroup>();
    group.blocksTouches = false;
    group.SetAlpha(0.0f);
    Text(scene, "MissText", pill, {.anchor = {0.5f, 0.5f}, .size = {230.0f, 90.0f}}, kFontSize, TextAlignment::Centre,
         {1.0f, 0.56f, 0.5f, 1.0f})
        .text = "Miss";
    ScreenAnchor& anchor = pill.AddComponent<ScreenAnchor>();
    anchor.target = root.ref();
    anchor.camera = Referenced(scene.Find("CameraRig"), "MissPopup", "the scene's camera rig").GetComponent<Camera>();
    anchor.canvas = canvas.GetComponent<Canvas>();
    fx.panel = &group;
    return root;
}

// Copies a registered burst and then places it, because the burst template sets no position.
// Neither step calls Play, unlike the coin's trail.
Object& CopyBurst(Scene& scene, const char* name, Transform* parent, math::Vec3 localPosition) {
    Object& object = scene.engine().templates().Copy(name, scene, parent);
    object.transform().SetLocalPosition(localPosition);
    return object;
}

// Gives the rig no position of its own: the placement manager receives the profile key, the
// library and the file to place it by. The pop-ups later look the rig up by name.
void BuildCamera(Scene& scene, GameData& data, GameWorld& world) {
    Object& rig = scene.Create("CameraRig");
    Camera& camera = rig.AddComponent<Camera>();
    camera.fieldOfView = data.layout.camera.fieldOfView;
    camera.backgroundTop = HexColor(0x2B1B3D);
    camera.backgroundBottom = HexColor(0x6B3A5E);
    CameraPlacementManager& placement = rig.AddComponent<CameraPlacementManager>();
    placement.initialCameraPlacementProfileKey = kSceneCameraProfile;
    // Points into the game data, at the same library CameraForward reads, so both work from the
    // same profiles.
    placement.cameraPlacementProfilesLibrary = &data.cameraProfiles;
    // The data keeps ownership of the file; the manager gets a plain pointer.
    placement.profileFile = data.cameraProfilesFile.get();
    rig.AddComponent<CameraEditDrag>().cameraPlacementManager = &placement;
    world.cameraPlacementManager = &placement;
    world.camera = &camera;

    Object& sun = scene.Create("Sun");
    // Turns the sun's forward axis steeply down and towards positive X and Z.
    sun.transform().SetRotation(math::LookRotation({0.45f, -0.8f, 0.4f}));
    DirectionalLight& light = sun.AddComponent<DirectionalLight>();
    light.color = {1.0f, 0.93f, 0.82f};
    light.intensity = 0.95f;
    light.ambientSky = {0.5f, 0.46f, 0.55f};
    light.ambientGround = {0.22f, 0.17f, 0.16f};
}

void BuildTable(Scene& scene, const GameLooks& looks) {
    // A slab 1 unit high centred at y = -0.5 has its top at y = 0, so world heights in the layout
    // count from the table's surface.
    Object& table = Part(scene, "Table", nullptr, {0.0f, -0.5f, -2.0f}, {24.0f, 1.0f, 24.0f});
    Show(table, looks.box, looks.table, false).receivesShadows = true;
    // The solid top that lost coins fall onto.
    table.AddComponent<BoxCollider>();
}

// One groove: a dark channel with brass lips, its mouth at the rim.
EntryPoint& BuildSlot(Scene& scene, Transform& board, const SceneLayout& layout, const SlotLayout& slot,
                      const GameLooks& looks, float boardHalfThickness) {
    // The slot's origin lies on the rim at the board's top surface. After the turn by the slot's
    // angle, local +Z points outwards and -Z towards the hub, so coins inside the slot have
    // negative Z.
    Object& object = Part(scene, slot.name, &board, AtAngle(slot.angle, layout.rimRadius, boardHalfThickness));
    object.transform().SetLocalEulerAngles({0.0f, slot.angle, 0.0f});
    Transform& at = object.transform();
    // The groove reaches one coin spacing further in than the first coin and 0.2 past the rim.
    // With a coin start at z = -0.5 and a spacing of 0.4, start is -0.9 and length 1.1; the centre
    // at -0.35 then makes it run from -0.9 to 0.2. BuildMergeMark repeats this sum, so change both
    // together.
    const float start = slot.coinStartPosition.z - slot.distanceBetweenCoins;
    const float length = -start + 0.2f;
    // The visible groove is a tenth narrower than the mouth's trigger.
    const float width = layout.slotMouthWidth * 0.9f;
    Show(Part(scene, "Groove", &at, {0.0f, kGrooveDepth * 0.5f, start + length * 0.5f}, {width, kGrooveDepth, length}),
         looks.box, looks.groove, false);
    // The lips are centred on the groove's two edges; 0.08 high and raised by 0.04, they stand on
    // the board's surface.
    for (float side : {-1.0f, 1.0f}) {
        Show(Part(scene, "GrooveLip", &at, {side * width * 0.5f, 0.04f, start + length * 0.5f}, {0.05f, 0.08f, length}),
             looks.box, looks.brass);
    }
    // Raised by half its height so that the trigger stands on the board instead of sinking into
    // it. Tag and collider are on this child while EntryPoint is on its parent, so code that
    // touches the mouth must go up one level to reach the slot.
    Object& mouth = Part(scene, "SlotMouth", &at, {0.0f, kEntryHeight * 0.5f, 0.0f});
    mouth.SetTag("Entry");
    BoxCollider& entry = mouth.AddComponent<BoxCollider>();
    entry.SetTrigger(true);
    entry.SetSize({layout.slotMouthWidth, kEntryHeight, 0.3f});

    // An empty object whose transform marks the coin start; as a child of the slot it turns with
    // the board.
    Object& coinStart = Part(scene, "CoinStart", &at, slot.coinStartPosition.vec());
    EntryPoint& entryPoint = object.AddComponent<EntryPoint>();
    entryPoint.maxCoinCount = slot.maxCoinCount;
    entryPoint.distanceBetweenCoins = slot.distanceBetweenCoins;
    entryPoint.coinStartPosition = &coinStart.transform();
    // The prefab is a template name, so coins are made through the library entry registered under
    // it.
    entryPoint.coinPrefab = kCoinTemplate;
    return entryPoint;
}

// Every coin of the scene: the launcher pools them all at its start step.
std::int32_t CoinsInScene(const SceneLayout& layout) {
    // Adds the waiting row to the capacity of all slots: three slots of 5 give the queue length
    // plus 15. Both the launcher's pool and the slots' child lists are sized by this number.
    std::int32_t count = CoinManager::kQueueLength;
    for (const SlotLayout& slot : layout.slots) count += slot.maxCoinCount;
    return count;
}

BoardManager& BuildBoard(Scene& scene, const GameData& data, GameDirector& director) {
    const SceneLayout& layout = data.layout;
    const GameLooks& looks = *data.looks;
    const float half = layout.board.thickness * 0.5f;
    // Lowered by half the thickness so that the top surface lands at the layout's height. With top
    // 0.5 and thickness 0.2 the centre is at 0.4, and children placed at half, 0.1, sit on the
    // surface at 0.5.
    Object& board = Part(scene, "Board", nullptr, {0.0f, layout.board.top - half, 0.0f});
    // Turns whatever is parented to the board. The landing spot, the launcher and the income
    // fields have no parent and keep their world angles.
    board.transform().SetLocalEulerAngles({0.0f, layout.board.startAngle, 0.0f});
    board.AddComponent<Rigidbody>().SetKinematic(true);
    const float diameter = layout.board.radius * 2.0f;
    // The wood is a child so that its flattened scale does not reach the slots and the obstacle.
    Show(Part(scene, "BoardTop", &board.transform(), math::Vec3(0.0f), {diameter, layout.board.thickness, diameter}),
         looks.board, looks.boardWood)
        .receivesShadows = true;
    Show(Part(scene, "BoardRim", &board.transform(), {0.0f, half, 0.0f}, math::Vec3(diameter + 0.08f)),
         looks.rimRing, looks.brass, false);
    Show(Part(scene, "Hub", &board.transform(), {0.0f, half + 0.08f, 0.0f}, {1.2f, 0.16f, 1.2f}), looks.hub,
         looks.brass);

    BoardManager& manager = board.AddComponent<BoardManager>();
    manager.gameDirector = &director;
    manager.baseRotationSpeed = layout.board.baseRotationSpeed;
    manager.maxSpeed = layout.board.maxSpeed;
    // Keeps the slots in layout order, so an index means the same in both lists.
    for (const SlotLayout& slot : layout.slots)
        manager.entryPoints.push_back(&BuildSlot(scene, board.transform(), layout, slot, looks, half));
    // A coin merged away stays under its slot until the launcher takes it
    // from the pool again, so a slot may come to hold every coin there is.
    for (const EntryPoint* entryPoint : manager.entryPoints) {
        // Makes room in advance, so coins can be attached during play without the list growing. A
        // new slot has five children (groove, two lips, mouth, coin start); with 20 coins in the
        // scene it reserves 25.
        Transform& slot = entryPoint->transform();
        slot.ReserveChildren(static_cast<std::size_t>(slot.childCount() + CoinsInScene(layout)));
    }

    const float size = layout.obstacle.radius * 2.0f;
    // Counted from the board's centre, half plus the landing height is the same world height as
    // the landing spot. The obstacle therefore sweeps through that very point when its angle comes
    // round.
    Object& obstacle = Part(scene, "Obstacle", &board.transform(),
                            AtAngle(layout.obstacle.angle, layout.rimRadius, half + layout.landingSpot.height),
                            math::Vec3(size));
    obstacle.SetTag("Obstacle");
    Show(obstacle, looks.sphere, looks.obstacle);
    obstacle.AddComponent<SphereCollider>().SetTrigger(true);
    // Centred at half the landing height and just as long, the post runs from the board's surface
    // up to the sphere's centre.
    Show(Part(scene, "ObstaclePost", &board.transform(),
              AtAngle(layout.obstacle.angle, layout.rimRadius, half + layout.landingSpot.height * 0.5f),
              {0.08f, layout.landingSpot.height, 0.08f}),
         looks.hub, looks.brass);
    manager.obstacleSphere = &obstacle.transform();

    // Has no parent, so the sparks stay put while the board turns beneath them.
    Object& sparks = CopyBurst(scene, kBoardSpinTemplate, nullptr, {0.0f, layout.board.top + 0.1f, 0.0f});
    manager.boardSpinPS = sparks.GetComponent<ParticleSystem>();
    return manager;
}

// The glow that marks the slot the merge button would merge: a bright
// strip over the groove's floor, under the coins, the slot's lips included.
void BuildMergeMark(Scene& scene, const GameData& data, const BoardManager& board) {
    const SceneLayout& layout = data.layout;
    // front() needs at least one slot in the layout. The glow takes its length and offset from
    // this first slot, whichever slot it later marks.
    const SlotLayout& slot = layout.slots.front();
    const float start = slot.coinStartPosition.z - slot.distanceBetweenCoins;
    const float length = -start + 0.2f;
    Object& mark = scene.Create("MergeMark");
    Show(Part(scene, "MergeGlow", &mark.transform(), math::Vec3(0.0f), {layout.slotMouthWidth * 1.1f, 0.02f, length}),
         data.looks->box, data.looks->mergeGlow, false);
    // The glow starts hidden. Its MergeMark component sits on a second object, so switching the
    // glow off does not switch off the component that shows it.
    mark.SetActive(false);
    MergeMark& marker = scene.Create("MergeMarker").AddComponent<MergeMark>();
    marker.boardManager = &board;
    marker.mark = &mark;
    // At height 0.05 the strip, 0.02 thick, has its underside at 0.04: clear of the groove's floor
    // at 0.03, so the two surfaces do not flicker, and below the lips' top at 0.08. The Z value is
    // the groove's centre.
    marker.placement = {0.0f, kGrooveDepth + 0.02f, start + length * 0.5f};
    marker.pulseScale = 1.12f;
    marker.pulseSeconds = 0.45f;
}

CoinManager& BuildLauncher(Scene& scene, const GameData& data, Transform& landingSpot) {
    const LauncherLayout& layout = data.layout.launcher;
    Object& launcher = Part(scene, "CoinLauncher", nullptr, layout.position.vec());
    launcher.transform().SetLocalEulerAngles({0.0f, layout.yaw, 0.0f});
    // Allows 0.5 for each gap between coins and 0.8 for the ends. A queue of five gives 4 * 0.5 +
    // 0.8 = 2.8, and the rail then runs from z = 0.4 back to -2.4.
    const float length = 0.5f * (CoinManager::kQueueLength - 1) + 0.8f;
    const float coinHalf = data.templates.coin.thickness * 0.5f;
    // The rail is 0.12 thick and centred 0.06 below the coin's underside, so its top just meets a
    // coin lying at the launcher's own height.
    Show(Part(scene, "LauncherRail", &launcher.transform(), {0.0f, -coinHalf - 0.06f, 0.4f - length * 0.5f},
              {data.templates.coin.diameter + 0.16f, 0.12f, length}),
         data.looks->box, data.looks->launcherRail);
    CoinManager& manager = launcher.AddComponent<CoinManager>();
    manager.coinPrefab = kCoinTemplate;
    manager.targetPosition = &landingSpot;
    manager.coinsPooledAtStart = CoinsInScene(data.layout);
    return manager;
}

// Where the game camera looks at the start: the forward axis of the
// selected profile's rotation (straight down when there is none).
math::Vec3 CameraForward(const CameraPlacementProfileLibrary& library) {
    // The first profile with the key wins. The direction comes from the data because BuildCamera
    // has not turned the rig itself.
    for (const CameraPlacementProfile& profile : library.cameraPlacementProfiles)
        if (profile.profileKey == kSceneCameraProfile)
            return math::EulerToQuat(profile.rotation) * math::Vec3(0.0f, 0.0f, 1.0f);
    return {0.0f, -1.0f, 0.0f};
}

// A field: a glowing pad beyond the rim with a spinning money coin, and a
// trigger reaching in over the rim where the slots' mouths pass. Inactive
// until bought; its dark socket shows where it will be.
IncomeField& BuildIncomeField(Scene& scene, const GameData& data, const IncomeFieldLayout& field, int index) {
    const SceneLayout& layout = data.layout;
    const GameLooks& looks = *data.looks;
    const float outside = layout.board.radius + kFieldOutset;
    // The socket is an object of its own and not a child of the field, which is why it stays
    // visible while the field is inactive.
    Object& socket = Part(scene, "IncomeSocket" + std::to_string(index), nullptr, AtAngle(field.angle, outside, 0.03f),
                          {0.95f, 0.06f, 0.95f});
    Show(socket, looks.hub, looks.fieldBase, false);

    // The field's origin is on the rim, where the trigger must be, and not under the pad; the
    // visible parts are moved outwards from there.
    Object& object = Part(scene, "IncomeField" + std::to_string(index), nullptr,
                          AtAngle(field.angle, layout.rimRadius, layout.board.top));
    object.transform().SetLocalEulerAngles({0.0f, field.angle, 0.0f});
    BoxCollider& trigger = object.AddComponent<BoxCollider>();
    trigger.SetTrigger(true);
    trigger.SetSize({kFieldTriggerDepth, 1.0f, kFieldTriggerDepth});
    // Lifted by half its height of 1, so the trigger reaches from the board's top upwards.
    trigger.SetCenter({0.0f, 0.5f, 0.0f});
    // The distance from the rim to the pad along local +Z. The parts below subtract the board's
    // top from their heights because the field's origin is up there: with a top of 0.5 the pad's
    // local height is -0.44, which is 0.06 above the table.
    const float out = outside - layout.rimRadius;
    Show(Part(scene, "FieldPad", &object.transform(), {0.0f, 0.06f - layout.board.top, out}, {0.9f, 0.05f, 0.9f}),
         looks.hub, looks.fieldGlow, false);
    Show(Part(scene, "FieldRing", &object.transform(), {0.0f, 0.12f - layout.board.top, out}, math::Vec3(1.0f)),
         looks.fieldRing, looks.fieldGlow, false);
    Object& model = Part(scene, "FieldModel", &object.transform(), {0.0f, 0.55f - layout.board.top, out},
                         math::Vec3(0.55f));
    Show(model, looks.coin, looks.fieldCoin);
    // The field is turned to face the board, so its halo keeps to the
    // camera's direction on its own.
    const math::Vec3 towardsView = CameraForward(data.cameraProfiles);
    Object& halo = Part(scene, "FieldHalo", &object.transform(), math::Vec3(0.0f), math::Vec3(1.3f));
    // Sets a world position, so the field must already be placed and turned. The direction is the
    // camera's forward, leading away from the viewer, so the halo ends up 0.35 behind the coin.
    halo.transform().SetPosition(model.transform().position() + towardsView * 0.35f);
    Show(halo, looks.quad, looks.fieldHalo, false);
    halo.AddComponent<AlwaysFace>().direction = towardsView;
    CopyBurst(scene, kFieldSparklesTemplate, &object.transform(), {0.0f, 0.1f - layout.board.top, out});
    IncomeField& incomeField = object.AddComponent<IncomeField>();
    incomeField.model = &model.transform();
    // Comes last, after the parts are attached, and hides pad, ring, coin, halo and sparkles
    // together.
    object.SetActive(false);
    return incomeField;
}

IncomeManager& BuildIncomeFields(Scene& scene, const GameData& data) {
    // Lives on its own object, which stays active while the fields are still switched off. The
    // fields keep the layout's order, and their names count from 0.
    IncomeManager& manager = scene.Create("IncomeManager").AddComponent<IncomeManager>();
    int index = 0;
    for (const IncomeFieldLayout& field : data.layout.incomeFields)
        manager.incomeFields.push_back(&BuildIncomeField(scene, data, field, index++));
    return manager;
}

}  // namespace

// The board's link to the income manager is set at the end because the board is built before the
// fields exist.
GameWorld BuildGameWorld(Scene& scene, GameData& data, GameDirector& director) {
    GameWorld world;
    BuildCamera(scene, data, world);
    BuildTable(scene, *data.looks);
    world.boardManager = &BuildBoard(scene, data, director);
    BuildMergeMark(scene, data, *world.boardManager);
    const LandingSpotLayout& landing = data.layout.landingSpot;
    // Without a parent the spot stays fixed in the world while slots and obstacle pass beneath and
    // through it.
    Object& spot = Part(scene, "LandingSpot", nullptr,
                        AtAngle(landing.angle, data.layout.rimRadius, data.layout.board.top + landing.height));
    world.coinManager = &BuildLauncher(scene, data, spot.transform());
    world.incomeManager = &BuildIncomeFields(scene, data);
    world.boardManager->incomeManager = world.incomeManager;
    return world;
}

void RegisterWorldTemplates(TemplateLibrary& templates, GameData& data) {
    // The builder keeps a reference to the data and reads it at each copy, so the data must live
    // as long as this registration.
    templates.Register(kCoinTemplate, [&data](Scene& scene, Transform* parent) -> Object& {
        return BuildCoin(scene, parent, data);
    });
    templates.Register(kMoneyPopupTemplate, [&data](Scene& scene, Transform* parent) -> Object& {
        return BuildMoneyPopup(scene, parent, data);
    });
    templates.Register(kMissPopupTemplate, [](Scene& scene, Transform* parent) -> Object& {
        return BuildMissPopup(scene, parent);
    });
    for (const auto& entry : data.templates.particleBursts) {
        const std::string& name = entry.first;
        // The name is copied into the builder, but the burst is held by reference to its map
        // entry. Removing that entry or replacing the map would leave the builder with a dangling
        // reference; values edited in place show up in later copies.
        templates.Register(name, [&data, &burst = entry.second, name](Scene& scene, Transform* parent) -> Object& {
            Object& object = scene.Create(name, parent);
            SetUp(object.AddComponent<ParticleSystem>(), burst, *data.looks);
            return object;
        });
    }
}
