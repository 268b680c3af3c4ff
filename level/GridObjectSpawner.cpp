/*
 * Turns a grid size, a gap and a pivot into copies of templates placed under the spawner's own
 * object. OnCreate has to run first, because it turns pivotAlignment into the fractions that
 * SpawnObjects uses to shift the grid. UpdateLength and UpdateWidth only resize the grid, through
 * CellsFor; objects appear when SpawnObjects runs, either from OnBeforeFirstFrame or from an
 * outside call. SpawnObjects walks the columns, and the rows within each, and SpawnObject makes
 * one copy per kept cell. Both take their draws from the engine's one generator, so adding,
 * dropping or reordering a draw changes every layout that follows it.
 */
#include "level/GridObjectSpawner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "level/LevelDataError.h"
#include "platform/engine/Engine.h"
#include "platform/scene/TemplateLibrary.h"

namespace {

struct Pivot {
    GridPivotAlignment alignment;
    std::string_view name;
    math::Vec2 fractions;
};

// The fractions are shares of the grid's span: x along the columns, y along the rows (local z).
// Top is 1, which puts the origin at the last row, and bottom is 0, which puts it at the first.
constexpr Pivot kPivots[] = {
    {GridPivotAlignment::TopLeft, "TopLeft", {0.0f, 1.0f}},
    {GridPivotAlignment::TopCenter, "TopCenter", {0.5f, 1.0f}},
    {GridPivotAlignment::TopRight, "TopRight", {1.0f, 1.0f}},
    {GridPivotAlignment::Left, "Left", {0.0f, 0.5f}},
    {GridPivotAlignment::Center, "Center", {0.5f, 0.5f}},
    {GridPivotAlignment::Right, "Right", {1.0f, 0.5f}},
    {GridPivotAlignment::BottomLeft, "BottomLeft", {0.0f, 0.0f}},
    {GridPivotAlignment::BottomCenter, "BottomCenter", {0.5f, 0.0f}},
    {GridPivotAlignment::BottomRight, "BottomRight", {1.0f, 0.0f}},
};

// Drops the decimals that std::to_string would print for a float; the indices passed in are whole
// already.
std::string WholeNumber(float value) { return std::to_string(static_cast<long long>(value)); }

}  // namespace

std::span<const EnumName<GridPivotAlignment>> EnumNamesOf(TypeTag<GridPivotAlignment>) {
    // Built once from kPivots, so names and fractions stay in one table. The vector is static
    // because the returned span only points into it.
    static const std::vector<EnumName<GridPivotAlignment>> names = [] {
        std::vector<EnumName<GridPivotAlignment>> list;
        for (const Pivot& pivot : kPivots) list.push_back({pivot.name, pivot.alignment});
        return list;
    }();
    return names;
}

void GridObjectSpawner::OnCreate() {
    for (const Pivot& pivot : kPivots) {
        if (pivot.alignment == pivotAlignment) {
            _pivotPosition = pivot.fractions;
            return;
        }
    }
    throw LevelDataError("spawner '" + object().name() + "' has pivot alignment " +
                         std::to_string(static_cast<std::int32_t>(pivotAlignment)) + ", not one of 0 to 8");
}

void GridObjectSpawner::OnBeforeFirstFrame() {
    if (spawnOnStart) SpawnObjects();
}

void GridObjectSpawner::UpdateLength(float length) { gridHeight = CellsFor(length, "rows"); }

void GridObjectSpawner::UpdateWidth(float width) { gridWidth = CellsFor(width, "columns"); }

// ceil(extent / gap), worked in doubles so that no designer number can
// overflow or convert out of range on the way.
std::int32_t GridObjectSpawner::CellsFor(float extent, const char* what) const {
    const std::string asset = "spawner '" + object().name() + "': ";
    if (gap == 0.0f) throw LevelDataError(asset + "a gap of 0 cannot give a number of " + what);
    // An extent of 25 with a gap of 10 gives 2.5 and so 3 cells; 30 gives exactly 3. With a
    // positive gap, a negative extent gives 0 or less, which SpawnObjects treats as an empty grid.
    const double cells = std::ceil(static_cast<double>(extent) / static_cast<double>(gap));
    // Must come before the cast: converting a double outside the range of the integer type is
    // undefined behaviour.
    if (!std::isfinite(cells) || cells > std::numeric_limits<std::int32_t>::max() ||
        cells < std::numeric_limits<std::int32_t>::min())
        throw LevelDataError(asset + std::to_string(extent) + " / gap " + std::to_string(gap) + " is not a number of " +
                             what);
    return static_cast<std::int32_t>(cells);
}

void GridObjectSpawner::SpawnObjects() {
    if (gridWidth < 1) return;
    // The product is taken in 64 bits, where two 32-bit counts cannot overflow; a negative height
    // counts as no rows.
    const std::int64_t cells = static_cast<std::int64_t>(gridWidth) * std::max<std::int64_t>(gridHeight, 0);
    if (cells > kMaxObjectsPerSpawner)
        throw LevelDataError("spawner '" + object().name() + "': a grid of " + std::to_string(gridWidth) + " x " +
                             std::to_string(gridHeight) + " passes the limit of " +
                             std::to_string(kMaxObjectsPerSpawner) + " objects per spawner");
    if (cells > 0 && objectPrefabs.empty())
        throw LevelDataError("spawner '" + object().name() + "' has no objectPrefabs to fill its cells with");
    // In floats: gridHeight - 1 of the smallest int would overflow.
    const float offsetX = _pivotPosition.x * gap * (static_cast<float>(gridWidth) - 1.0f);
    // With the default BottomCenter, 10 columns and a gap of 10, offsetX is 0.5 * 10 * 9 = 45, so
    // columns run from -45 to 45; offsetZ is 0, so rows run from 0 to 90.
    const float offsetZ = _pivotPosition.y * gap * (static_cast<float>(gridHeight) - 1.0f);
    Random& random = engine().random();
    for (std::int32_t i = 0; i < gridWidth; ++i) {
        for (std::int32_t j = 0; j < gridHeight; ++j) {
            if (random.Value() > spawnChance) continue;
            // Three separate statements fix the order of the draws; as arguments of one call they
            // could be evaluated in any order.
            const float dx = random.Range(-posXDeviance, posXDeviance);
            const float dy = random.Range(-posYDeviance, posYDeviance);
            const float dz = random.Range(-posZDeviance, posZDeviance);
            SpawnObject(gap * static_cast<float>(i) - offsetX + dx, dy, gap * static_cast<float>(j) - offsetZ + dz,
                        {static_cast<float>(i), static_cast<float>(j)});
        }
    }
}

void GridObjectSpawner::SpawnObject(float x, float y, float z, math::Vec2 index) {
    Random& random = engine().random();
    const float turn = randomizeRotation ? random.Range(-rotationYDeviance, rotationYDeviance) : 0.0f;
    // A single template is taken without a draw, so adding a second name to the list also shifts
    // the later draws.
    const std::string& name =
        objectPrefabs.size() == 1
            ? objectPrefabs.front()
            : objectPrefabs[static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(objectPrefabs.size())))];
    // A name is looked up only once it is drawn, so objects of earlier cells may already exist
    // when this throws.
    if (!engine().templates().Has(name))
        throw LevelDataError("spawner '" + object().name() + "' names \"" + name + "\", which is not a template");
    Object& copy = engine().templates().Copy(name, scene(), &transform());
    copy.transform().SetLocalPosition({x, y, z});
    copy.transform().SetLocalRotation(glm::angleAxis(glm::radians(turn), math::Up));
    copy.SetName(copy.name() + " (" + WholeNumber(index.x) + ", " + WholeNumber(index.y) + ")");
    if (randomizeSize) {
        const float s = random.Range(minScale, maxScale);
        copy.transform().SetLocalScale({s, s, s});
    }
}
