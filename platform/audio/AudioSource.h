#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

#include <memory>

namespace engine {

// Plays its clip at its volume; music sources loop.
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
    void OnDisable() override;

private:
    int voice_ = 0;
    double startedAt_ = 0.0;
    int playCount_ = 0;
};

}
