#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

#include <memory>

namespace engine {

// Plays its clip at its volume; music sources loop. Changes to `volume` and `mute` reach the
// playing clip within a frame.
class AudioSource final : public Component {
    COMPONENT(AudioSource)

public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    void Play();
    void Stop();
    // Plays another clip once without interrupting the source's own.
    void PlayOneShot(const std::shared_ptr<AudioClip>& other, float volumeScale = 1.0f);
    bool isPlaying() const;
    // How many times Play or PlayOneShot started a sound (for tests and the inspector).
    int playCount() const { return playCount_; }

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    // The clip this source has playing. A copy of the source (Instantiate) has nothing playing, or
    // stopping the copy would silence the original.
    struct Playback {
        Playback() = default;
        Playback(const Playback&) {}
        int voice = 0;
        double startedAt = 0.0;
        float level = 0.0f; // what the voice was last given
    };

    float level() const;

    Playback playback_;
    int playCount_ = 0;
};

}
