#pragma once
// Stated limits of one level build. Designer data that could pass them is
// refused by the loader and the validator (worst case of the data); a build
// that passes them stops with a LevelDataError.
#include <cstdint>

// Segment plans in one expanded level, and random plans one sequence may draw.
inline constexpr std::int64_t kMaxPlansPerLevel = 10000;
// Ground blocks of one level (5 units each: a level of 50 km).
inline constexpr std::int64_t kMaxGroundBlocksPerLevel = 10000;
