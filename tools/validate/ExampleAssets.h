#pragma once
// Two small kinds that show what the validator checks while the game has no
// kinds of its own: named colours, and palettes that refer to colours by
// name across files. Remove them when the first game kind joins the table,
// and point the validator's fixture test at that kind.
#include <map>
#include <string>
#include <vector>

#include "platform/data/Data.h"

struct ExampleColour {
    float red = 0.0f;  // each 0 to 1
    float green = 0.0f;
    float blue = 0.0f;
};

inline const FieldList<ExampleColour>& FieldsOf(TypeTag<ExampleColour>) {
    static const FieldList<ExampleColour> fields{
        Required("red", &ExampleColour::red, InRange{0, 1}),
        Required("green", &ExampleColour::green, InRange{0, 1}),
        Required("blue", &ExampleColour::blue, InRange{0, 1}),
    };
    return fields;
}

struct ExampleColourLibrary {
    std::map<std::string, ExampleColour> colours;
};

inline const FieldList<ExampleColourLibrary>& FieldsOf(TypeTag<ExampleColourLibrary>) {
    static const FieldList<ExampleColourLibrary> fields{
        Required("colours", &ExampleColourLibrary::colours, Declares{"example-colours"}),
    };
    return fields;
}

struct ExamplePaletteLibrary {
    std::map<std::string, std::vector<NameRef<"example-colours">>> palettes;
};

inline const FieldList<ExamplePaletteLibrary>& FieldsOf(TypeTag<ExamplePaletteLibrary>) {
    static const FieldList<ExamplePaletteLibrary> fields{
        Required("palettes", &ExamplePaletteLibrary::palettes),
    };
    return fields;
}
