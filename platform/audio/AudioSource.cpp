#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"

#include <algorithm>

namespace engine {

const TypeInfo& AudioSource::describe() {
    static const TypeInfo info = TypeBuilder<AudioSource>("AudioSource")
                                     .field("clip", &AudioSource::clip)
                                     .field("volume", &AudioSource::volume)
                                     .field("loop", &AudioSource::loop)
                                     .field("playOnAwake", &AudioSource::playOnAwake)
                                     .field("mute", &AudioSource::mute)
                                     .method("Play", &AudioSource::Play)
                                     .method("Stop", &AudioSource::Stop)
                                     .validate([](AudioSource& s, ValidationContext& v) {
                                         if (s.volume < 0.0f || s.volume > 1.0f)
                                             v.error("volume", "must be within 0..1");
                                     })
                                     .build();
    return info;
}

void AudioSource::Play() {
    Stop();
    ++playCount_;
    auto* audio = world().system<AudioSystem>();
    if (!audio || !clip) return;
    const float level = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * audio->masterVolume;
    voice_ = audio->backend().play(clip, level, loop);
    startedAt_ = world().time().unscaledTime;
}

void AudioSource::Stop() {
    if (voice_ == 0) return;
    if (auto* audio = world().system<AudioSystem>()) audio->backend().stop(voice_);
    voice_ = 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& other, float volumeScale) {
    ++playCount_;
    auto* audio = world().system<AudioSystem>();
    if (!audio || !other || mute) return;
    audio->backend().play(other, std::clamp(volume * volumeScale, 0.0f, 1.0f) * audio->masterVolume, false);
}

bool AudioSource::isPlaying() const {
    auto* audio = world().system<AudioSystem>();
    return audio && voice_ != 0 &&
           audio->backend().playing(voice_, static_cast<float>(world().time().unscaledTime - startedAt_));
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}
