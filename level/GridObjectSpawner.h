#pragma once
// Scatters copies of object templates on a regular grid of columns (local
// x) and rows (local z) under its object, with randomly skipped cells,
// offsets, turns about the vertical and uniform sizes, all drawn from the
// engine's generator. Per spawned object the draws come in this order: the
// spawn test, dx, dy, dz, the turn, the template index, the scale (each
// only where it applies); a skipped cell uses one draw.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/data/Data.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

// Where the spawner's origin sits in its grid.
enum class GridPivotAlignment : std::int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Left = 3,
    Center = 4,
    Right = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

std::span<const EnumName<GridPivotAlignment>> EnumNamesOf(TypeTag<GridPivotAlignment>);

// Cells one spawner may hold; a grid sized beyond it is a data fault.
inline constexpr std::int64_t kMaxObjectsPerSpawner = 10000;

class GridObjectSpawner : public Component {
public:
    GridPivotAlignment pivotAlignment = GridPivotAlignment::BottomCenter;
    std::int32_t gridWidth = 10;             // columns (local x)
    std::int32_t gridHeight = 10;            // rows (local z)
    float gap = 10.0f;                       // between neighbouring columns and rows, world units
    float spawnChance = 1.0f;                // a cell is skipped when its draw in [0, 1] is above it
    std::vector<std::string> objectPrefabs;  // template names; one is drawn per object
    float posXDeviance = 0.0f;               // largest random offset along each axis
    float posYDeviance = 0.0f;
    float posZDeviance = 0.0f;
    bool randomizeRotation = false;
    float rotationYDeviance = 180.0f;  // degrees either way
    bool randomizeSize = false;
    float minScale = 0.9f;
    float maxScale = 1.1f;
    bool spawnOnStart = false;  // spawn once by itself before the first frame

    // Sets the pivot fractions of pivotAlignment; a value outside the
    // enumeration stops with a LevelDataError.
    void OnCreate() override;
    void OnBeforeFirstFrame() override;

    // gridHeight = ceil(length / gap); gridWidth = ceil(width / gap). A gap
    // of 0, a non-finite quotient, one beyond the largest int or a grid of
    // more than kMaxObjectsPerSpawner cells stops with a LevelDataError.
    void UpdateLength(float length);
    void UpdateWidth(float width);

    // Fills the grid; earlier objects stay. Nothing happens with fewer than
    // one column. An empty template list with a cell to fill, or a grid over
    // the limit, stops with a LevelDataError before anything is made.
    void SpawnObjects();

private:
    std::int32_t CellsFor(float extent, const char* what) const;
    void SpawnObject(float x, float y, float z, math::Vec2 index);

    math::Vec2 _pivotPosition{0.5f, 0.0f};
};
