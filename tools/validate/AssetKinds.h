#pragma once
// Every kind of designer data the validator knows, by file name. A record
// type joins by one line in AssetKinds.cpp; a file the game reads is marked
// so, and LoadLikeTheGame must then read it too.
#include <span>

#include "tools/validate/AssetKind.h"

std::span<const AssetKind> AssetKinds();

// What the game's front ends load before they start: the game scene's data
// (GameData) and the start-up scene's. The first fault, or none.
std::optional<DataError> LoadLikeTheGame(const DataFolder& data);
