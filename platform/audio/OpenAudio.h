#pragma once

#include "platform/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace engine {

class Log;

// Opens the sound device through SDL and SDL_mixer. Without a device, SDL does not pick a driver
// that has none: the mixer is opened again on `fallbackDriver` (SDL's dummy driver, which plays to
// nowhere), with one warning in the log. If that fails too, sound is skipped with a SilentAudioBackend
// and one warning. The game never fails to start for want of sound.
std::unique_ptr<AudioBackend> openAudio(Log& log, const std::string& fallbackDriver = "dummy");

}
