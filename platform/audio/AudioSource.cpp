/*
 * Turns a component's clip and level fields into backend voices. Play() notes the voice, its level
 * and its start time in playback_; Stop(), isPlaying() and LateUpdate() work from that record,
 * while PlayOneShot() leaves it alone. In a world without an AudioSystem nothing is started.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"

#include <algorithm>

namespace engine {

const TypeInfo& AudioSource::describe() {
    static const TypeInfo info = TypeBuilder<AudioSource>()
                                     .FIELD(clip)
                                     .FIELD(volume)
                                     .range(0, 1)
                                     .FIELD(loop)
                                     .FIELD(playOnAwake)
                                     .FIELD(mute)
                                     .METHOD(Play)
                                     .METHOD(Stop)
                                     .build();
    return info;
}

float AudioSource::level() const {
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Play() {
    // playback_ has room for one voice, so the old one must end before its number is overwritten.
    Stop();
    ++playCount_;
    auto* audio = world().system<AudioSystem>();
    if (!audio || !clip) return;
    playback_.level = level();
    playback_.voice = audio->backend().play(clip, playback_.level, loop);
    // isPlaying() subtracts this from the same unscaled clock, so both must use it.
    playback_.startedAt = world().time().unscaledTime;
}

void AudioSource::Stop() {
    if (playback_.voice == 0) return;
    if (auto* audio = world().system<AudioSystem>()) audio->backend().stop(playback_.voice);
    playback_.voice = 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& other, float volumeScale) {
    ++playCount_;
    auto* audio = world().system<AudioSystem>();
    if (!audio || !other || mute) return;
    // The voice number is dropped, so Stop() and later volume changes do not reach this sound. The
    // product is clamped: volume 0.5 at scale 3 plays at 1.
    audio->backend().play(other, std::clamp(volume * volumeScale, 0.0f, 1.0f), false);
}

bool AudioSource::isPlaying() const {
    auto* audio = world().system<AudioSystem>();
    return audio && playback_.voice != 0 &&
           audio->backend().playing(playback_.voice,
                                    static_cast<float>(world().time().unscaledTime - playback_.startedAt));
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

// Compares with the level last sent, so the backend is called only after a change.
void AudioSource::LateUpdate() {
    // Behaviours set the fields directly (the menu's sliders do, while the music plays).
    if (playback_.voice == 0 || level() == playback_.level) return;
    playback_.level = level();
    if (auto* audio = world().system<AudioSystem>())
        audio->backend().setVolume(playback_.voice, playback_.level);
}

void AudioSource::OnDisable() {
    Stop();
}

}
