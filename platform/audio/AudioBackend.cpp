/*
 * Keeps one record per started voice and answers from it whether the voice would still sound,
 * using the elapsed time the caller passes in.
 */
#include "platform/audio/AudioBackend.h"

#include "platform/audio/AudioClip.h"

namespace engine {

int SilentAudioBackend::play(const std::shared_ptr<AudioClip>& clip, float, bool loop) {
    voices_.push_back({clip ? clip->length() : 0.0f, loop, false});
    // The new size is the number, so voice n is entry n - 1 and 0 stays free.
    return static_cast<int>(voices_.size());
}

void SilentAudioBackend::stop(int voice) {
    if (voice > 0 && voice <= static_cast<int>(voices_.size())) voices_[voice - 1].stopped = true;
}

bool SilentAudioBackend::playing(int voice, float elapsed) const {
    if (voice <= 0 || voice > static_cast<int>(voices_.size())) return false;
    const Voice& v = voices_[voice - 1];
    return !v.stopped && (v.loop || elapsed < v.length);
}

}
