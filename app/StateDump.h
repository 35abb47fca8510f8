#pragma once

#include "platform/core/TypeInfo.h"

#include <filesystem>

namespace engine {
class World;
}

// The state of a run as JSON: scene, frame, time, objects (path, active flag, position, and each
// component's described fields), texts, canvases, buttons, image fills, the preference store, the log
// and the links opened. Bytes of a text that are not UTF-8 are written as \\xNN.
engine::Json dumpState(engine::World& world);
// Writes dumpState to `file`; false (and a line on stderr naming the file) when it cannot.
bool writeStateDump(engine::World& world, const std::filesystem::path& file);
