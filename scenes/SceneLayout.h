#pragma once
// Where the game scene's pieces stand and how the board behaves
// (scene-layout.json). Angles are compass degrees about the board's centre
// in board space: 0 is the far side (+z), 90 the right (+x); the board turns
// them up, so a slot at angle a stands at a + the board's turn in the world.
// Lengths are world units; heights are above the board's top.
//
//     {"board": {"radius": 3, "thickness": 0.3, "top": 0.6, "startAngle": 0,
//                "baseRotationSpeed": 30, "maxSpeed": 80},
//      "rimRadius": 2.8, "slotMouthWidth": 0.6,
//      "slots": [{"name": "SlotRuby", "angle": 0, "maxCoinCount": 6,
//                 "distanceBetweenCoins": 0.22, "coinStartPosition": {"x": 0, "y": 0.3, "z": -0.6}}, ...],
//      "obstacle": {"angle": 22.5, "radius": 0.28},
//      "landingSpot": {"angle": 180, "height": 0.35},
//      "launcher": {"position": {"x": 0, "y": 0.3, "z": -3.6}, "yaw": 0},
//      "incomeFields": [{"angle": 90}, ...],
//      "camera": {"fieldOfView": 50}}
#include <optional>
#include <string>
#include <vector>

#include "platform/data/Data.h"
#include "platform/math/Math.h"

struct LayoutVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    math::Vec3 vec() const { return {x, y, z}; }
};

inline const FieldList<LayoutVector3>& FieldsOf(TypeTag<LayoutVector3>) {
    static const FieldList<LayoutVector3> fields{
        Required("x", &LayoutVector3::x),
        Required("y", &LayoutVector3::y),
        Required("z", &LayoutVector3::z),
    };
    return fields;
}

struct BoardLayout {
    float radius = 3.0f;
    float thickness = 0.3f;
    float top = 0.6f;         // world height of the board's top face
    float startAngle = 0.0f;  // the board's turn when the scene starts
    float baseRotationSpeed = 30.0f;  // degrees per second
    float maxSpeed = 80.0f;           // degrees per second, at least baseRotationSpeed
};

inline const FieldList<BoardLayout>& FieldsOf(TypeTag<BoardLayout>) {
    static const FieldList<BoardLayout> fields{
        Required("radius", &BoardLayout::radius, InRange{0.5, 50}),
        Required("thickness", &BoardLayout::thickness, InRange{0.01, 5}),
        Required("top", &BoardLayout::top, InRange{-50, 50}),
        Required("startAngle", &BoardLayout::startAngle, InRange{-360, 360}),
        Required("baseRotationSpeed", &BoardLayout::baseRotationSpeed, InRange{0, 720}),
        Required("maxSpeed", &BoardLayout::maxSpeed, InRange{0, 720}),
    };
    return fields;
}

// One slot: a groove from the centre side out to the rim. Its object stands
// at the rim radius facing outwards, so its stack runs outwards from
// coinStartPosition (slot-local) and the last coin sits at the mouth.
struct SlotLayout {
    std::string name;  // the slot object's name, which its stored keys are built from
    float angle = 0.0f;
    std::int32_t maxCoinCount = 6;
    float distanceBetweenCoins = 0.22f;
    LayoutVector3 coinStartPosition;
};

inline const FieldList<SlotLayout>& FieldsOf(TypeTag<SlotLayout>) {
    static const FieldList<SlotLayout> fields{
        Required("name", &SlotLayout::name, Declares{"slots"}),
        Required("angle", &SlotLayout::angle, InRange{-360, 360}),
        Required("maxCoinCount", &SlotLayout::maxCoinCount, InRange{1, 64}),
        Required("distanceBetweenCoins", &SlotLayout::distanceBetweenCoins, InRange{0.01, 5}),
        Required("coinStartPosition", &SlotLayout::coinStartPosition),
    };
    return fields;
}

// The sphere on the rim that knocks waiting coins off; its size is scaled
// by the settings' difficulty when the scene starts.
struct ObstacleLayout {
    float angle = 22.5f;
    float radius = 0.28f;
};

inline const FieldList<ObstacleLayout>& FieldsOf(TypeTag<ObstacleLayout>) {
    static const FieldList<ObstacleLayout> fields{
        Required("angle", &ObstacleLayout::angle, InRange{-360, 360}),
        Required("radius", &ObstacleLayout::radius, InRange{0.01, 5}),
    };
    return fields;
}

// Where a bought coin flies and waits, over the rim (world angle).
struct LandingSpotLayout {
    float angle = 180.0f;
    float height = 0.35f;
};

inline const FieldList<LandingSpotLayout>& FieldsOf(TypeTag<LandingSpotLayout>) {
    static const FieldList<LandingSpotLayout> fields{
        Required("angle", &LandingSpotLayout::angle, InRange{-360, 360}),
        Required("height", &LandingSpotLayout::height, InRange{0, 10}),
    };
    return fields;
}

// The row of waiting coins: its front at `position` (world), the row running
// back along the launcher's -z, turned by `yaw` degrees about world up.
struct LauncherLayout {
    LayoutVector3 position;
    float yaw = 0.0f;
};

inline const FieldList<LauncherLayout>& FieldsOf(TypeTag<LauncherLayout>) {
    static const FieldList<LauncherLayout> fields{
        Required("position", &LauncherLayout::position),
        Required("yaw", &LauncherLayout::yaw, InRange{-360, 360}),
    };
    return fields;
}

// An income field beside the rim at a world angle; the slots pass through it.
struct IncomeFieldLayout {
    float angle = 0.0f;
};

inline const FieldList<IncomeFieldLayout>& FieldsOf(TypeTag<IncomeFieldLayout>) {
    static const FieldList<IncomeFieldLayout> fields{
        Required("angle", &IncomeFieldLayout::angle, InRange{-360, 360}),
    };
    return fields;
}

struct CameraRigLayout {
    float fieldOfView = 50.0f;  // vertical, degrees
};

inline const FieldList<CameraRigLayout>& FieldsOf(TypeTag<CameraRigLayout>) {
    static const FieldList<CameraRigLayout> fields{
        Required("fieldOfView", &CameraRigLayout::fieldOfView, InRange{10, 120}),
    };
    return fields;
}

struct SceneLayout {
    BoardLayout board;
    float rimRadius = 2.8f;  // the track where slot mouths, the obstacle, the landing spot and the fields meet
    float slotMouthWidth = 0.6f;  // across the rim: the width of a slot's entry collider
    std::vector<SlotLayout> slots;
    ObstacleLayout obstacle;
    LandingSpotLayout landingSpot;
    LauncherLayout launcher;
    std::vector<IncomeFieldLayout> incomeFields;
    CameraRigLayout camera;
};

inline const FieldList<SceneLayout>& FieldsOf(TypeTag<SceneLayout>) {
    static const FieldList<SceneLayout> fields{
        Required("board", &SceneLayout::board),
        Required("rimRadius", &SceneLayout::rimRadius, InRange{0.1, 50}),
        Required("slotMouthWidth", &SceneLayout::slotMouthWidth, InRange{0.01, 10}),
        Required("slots", &SceneLayout::slots),
        Required("obstacle", &SceneLayout::obstacle),
        Required("landingSpot", &SceneLayout::landingSpot),
        Required("launcher", &SceneLayout::launcher),
        Required("incomeFields", &SceneLayout::incomeFields),
        Required("camera", &SceneLayout::camera),
    };
    return fields;
}

// The point at a compass angle and radius, `height` up.
math::Vec3 AtAngle(float compassDegrees, float radius, float height);

// Checks beyond the field lists, on the layout read from `fileName`:
// slot names distinct, at least three slots (so every pass of a slot over
// an income field pays), the speeds in order, the rim on the board, and the
// start angle bringing a slot mouth, not the obstacle (its radius times
// `difficulty`), to the landing spot first: the tutorial's first coin must
// land. Extents are compared along the rim; the waiting coin's own width
// moves every first contact alike, so it does not change which comes first.
std::optional<DataError> CheckSceneLayout(const SceneLayout& layout, std::string_view fileName, float difficulty);
