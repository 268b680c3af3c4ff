#pragma once
// Saving what the current GL framebuffer shows as a PNG file. Call after
// drawing a frame and before presenting it.
#include <filesystem>

#include "platform/math/Math.h"

class Log;

// Reads `pixels` (the framebuffer's size) and writes them top row first.
// Returns false, with one log line naming the file and the cause, when the
// file cannot be written whole (a full disk included).
bool WriteScreenshot(const std::filesystem::path& file, math::Vec2 pixels, Log& log);
