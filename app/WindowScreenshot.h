#pragma once

#include <string>

// Writes what the current GL framebuffer shows (width x height pixels, before the buffer swap) to
// a PNG. False, with the reason in `error`, when the file cannot be written.
bool writeScreenshot(const std::string& file, int width, int height, std::string& error);
