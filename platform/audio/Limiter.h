#pragma once

#include <cstddef>

namespace engine {

// A peak limiter for the final mix: interleaved float frames come in with `makeup` gain applied, and
// no sample leaves above `ceiling`. The gain drops at once to hold the loudest sample of a frame at
// the ceiling and recovers over `releaseSeconds`; a mix that stays below the ceiling passes unchanged.
class Limiter {
public:
    // -1 dBFS.
    static constexpr float kCeiling = 0.891251f;

    Limiter(int sampleRate, float makeup = 1.0f, float ceiling = kCeiling, float releaseSeconds = 0.08f);

    void process(float* samples, std::size_t frames, int channels);
    // The gain the last frame had, 0..1 (1: not limiting).
    float gain() const { return gain_; }

private:
    float makeup_;
    float ceiling_;
    float recovery_; // share of the way back to full gain per frame
    float gain_ = 1.0f;
};

}
