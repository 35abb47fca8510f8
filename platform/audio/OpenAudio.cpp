#include "platform/audio/OpenAudio.h"

#include "platform/audio/SdlMixerBackend.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <optional>

namespace engine {

namespace {
// Small enough to keep a knock-down in step with the picture.
constexpr int kBufferFrames = 1024;

// Opens SDL's audio and the mixer on the driver SDL chooses; on failure leaves both closed and
// returns the reason.
std::optional<std::string> tryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string(SDL_GetError());
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        std::string reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return reason;
    }
    return std::nullopt;
}
}

std::unique_ptr<AudioBackend> openAudio(Log& log, const std::string& fallbackDriver) {
    const std::optional<std::string> failure = tryOpen();
    if (!failure) return std::make_unique<SdlMixerBackend>();

    // Override, or an SDL_AUDIODRIVER in the environment would win over the hint. The hint only
    // steers this one initialisation, so it is reset afterwards.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, fallbackDriver.c_str(), SDL_HINT_OVERRIDE);
    const std::optional<std::string> fallbackFailure = tryOpen();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!fallbackFailure) {
        log.warning("No sound device (" + *failure + "): sound is mixed on SDL's " + fallbackDriver +
                    " driver and not heard");
        return std::make_unique<SdlMixerBackend>();
    }
    log.warning("No sound (" + *failure + "; " + fallbackDriver + " driver: " + *fallbackFailure +
                "): the game runs silent");
    return std::make_unique<SilentAudioBackend>();
}

}
