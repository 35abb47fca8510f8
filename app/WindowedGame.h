#pragma once

#include "app/CommandLine.h"

#include <functional>

namespace engine {
class World;
}

// The game in a window: the same runtime as the headless runner, drawn with OpenGL, with the
// developer overlay on F1. Without a display it draws through SDL's offscreen driver (for
// --screenshot). Returns the process's exit code; when no window can be opened it says why in one
// line and how to run headless instead.
// `eachFrame`, when given, runs at the start of every frame before the window's events are read
// (smoke tests drive the window from it).
int runWindowed(const CommandLine& commandLine, const std::function<void(engine::World&)>& eachFrame = {});
