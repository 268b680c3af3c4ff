// The implementation of the font rasteriser that FontAtlas uses.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
