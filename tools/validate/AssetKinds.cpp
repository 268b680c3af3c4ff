#include "tools/validate/AssetKinds.h"

#include "tools/validate/ExampleAssets.h"

std::span<const AssetKind> AssetKinds() {
    static const AssetKind kinds[] = {
        {"example-colours.json", &CheckAsset<ExampleColourLibrary>},
        {"example-palettes.json", &CheckAsset<ExamplePaletteLibrary>},
    };
    return kinds;
}
