#pragma once

#include <memory>
#include <vector>

namespace engine {

class AudioClip;

// Where sound goes: SDL_mixer in the windowed game, nowhere in headless runs. Voices are numbered
// by the backend; 0 is "no voice". Levels are 0..1.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts `clip` at `volume`; 0 when it cannot be played (no clip, no free channel).
    virtual int play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) = 0;
    virtual void stop(int voice) = 0;
    // Changes the level of a playing voice.
    virtual void setVolume(int voice, float volume) = 0;
    // Scales every voice, playing or still to come.
    virtual void setMasterVolume(float volume) = 0;
    // `elapsed` is the time since the voice started, for backends without a device to ask.
    virtual bool playing(int voice, float elapsed) const = 0;
};

// Plays nothing; a voice counts as playing for its clip's length (for ever when it loops).
class SilentAudioBackend final : public AudioBackend {
public:
    int play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void stop(int voice) override;
    void setVolume(int, float) override {}
    void setMasterVolume(float) override {}
    bool playing(int voice, float elapsed) const override;

private:
    struct Voice {
        float length;
        bool loop;
        bool stopped;
    };
    std::vector<Voice> voices_;
};

}
