#pragma once
// Every kind of designer data the validator knows, by file name. A record
// type joins by one line in AssetKinds.cpp.
#include <span>

#include "tools/validate/AssetKind.h"

std::span<const AssetKind> AssetKinds();
