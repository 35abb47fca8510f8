#pragma once

#include "platform/audio/AudioBackend.h"

#include <unordered_map>

struct Mix_Chunk;

namespace engine {

// Plays clips on SDL_mixer's channels. Each clip is converted to the device's format the first time
// it plays and kept for the backend's life. Made by openAudio, which opens the mixer first.
class SdlMixerBackend final : public AudioBackend {
public:
    // Takes over an open mixer (Mix_OpenAudio succeeded).
    SdlMixerBackend();
    // Stops every voice and closes the mixer and SDL's audio.
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    int play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void stop(int voice) override;
    void setVolume(int voice, float volume) override;
    void setMasterVolume(float volume) override;
    // Asks the mixer; `elapsed` is not needed.
    bool playing(int voice, float elapsed) const override;

private:
    struct Converted;

    // Null when the clip has no samples or SDL cannot convert its rate.
    Mix_Chunk* chunkFor(const std::shared_ptr<AudioClip>& clip);
    // The channel the voice was started on, or -1 once another voice has taken it.
    int channelOf(int voice) const;

    std::unordered_map<const AudioClip*, std::unique_ptr<Converted>> converted_;
    std::vector<int> channelVoice_; // the voice last started on each channel
    int nextVoice_ = 1;
};

}
