/*
 * Mixes mono sounds into a buffer whose length is fixed at construction, placing each at the
 * nearest sample.
 */
#include "platform/audio/MixBuffer.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

std::size_t frameCount(int rate, float seconds) {
    return static_cast<std::size_t>(std::lround(std::max(0.0f, seconds) * static_cast<float>(rate)));
}

MixBuffer::MixBuffer(int sampleRate, float seconds, bool loops)
    : rate_(sampleRate), loops_(loops), samples_(frameCount(sampleRate, seconds)) {}

void MixBuffer::add(float atSeconds, const std::vector<float>& sound, float gain) {
    const std::size_t size = samples_.size();
    if (size == 0) return;
    // A negative start is moved to 0; the sound still plays from its beginning.
    std::size_t at = static_cast<std::size_t>(std::max(0L, std::lround(atSeconds * rate_)));
    // In a loop of 100 samples, a start at 250 lands on 50.
    if (loops_)
        at %= size;
    else if (at >= size)
        return;
    for (float s : sound) {
        // Tested before each write, so a sound longer than the loop wraps repeatedly and adds onto
        // itself.
        if (at == size) {
            if (!loops_) return;
            at = 0;
        }
        samples_[at++] += gain * s;
    }
}

void MixBuffer::normalise(float peak) {
    float loudest = 0.0f;
    for (float s : samples_)
        loudest = std::max(loudest, std::abs(s));
    // Silence would divide by zero below.
    if (loudest == 0.0f) return;
    for (float& s : samples_)
        s *= peak / loudest;
}

}
