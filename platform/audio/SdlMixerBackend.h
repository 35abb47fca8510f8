#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/Limiter.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine {

// Plays clips on SDL_mixer's channels. Each clip is converted to the device's format the first time
// it plays and kept for the backend's life. Made by openAudio, which opens the mixer first.
// Voices are mixed at half level, so two at full scale still fit, and the finished mix is brought back
// up through a limiter: however many sounds meet (a crowd's cries at once), nothing clips and no
// sample goes above -1 dBFS.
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
    // SDL_mixer's post-mix hook, on the audio thread: the whole mix, in the device's format.
    static void limit(void* self, unsigned char* stream, int bytes);

    std::unordered_map<const AudioClip*, std::unique_ptr<Converted>> converted_;
    std::vector<int> channelVoice_; // the voice last started on each channel
    int nextVoice_ = 1;
    // Touched only on the audio thread, once the hook is set.
    std::unique_ptr<Limiter> limiter_;
    std::vector<float> scratch_;
    int deviceChannels_ = 2;
    std::uint16_t deviceFormat_ = 0;
};

}
