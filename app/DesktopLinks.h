#pragma once

#include <string>

namespace engine {
class Log;
}

// Opens a link with the desktop's handler (xdg-open), as one argument of an argument vector, never
// through a shell. Returns false, with a log line, when it cannot be handed over.
bool openWithDesktop(const std::string& url, engine::Log& log);
