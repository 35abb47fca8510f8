/*
 * Scales interleaved frames in place. gain_ carries over between calls, so successive blocks of
 * one stream join without a jump.
 */
#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

// After releaseSeconds about 37% (1/e) of the gap to full gain is left.
Limiter::Limiter(int sampleRate, float makeup, float ceiling, float releaseSeconds)
    : makeup_(makeup), ceiling_(ceiling),
      recovery_(1.0f - std::exp(-1.0f / (std::max(releaseSeconds, 1e-4f) *
                                         static_cast<float>(std::max(sampleRate, 1))))) {}

void Limiter::process(float* samples, std::size_t frames, int channels) {
    for (std::size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * static_cast<std::size_t>(channels);
        // One peak for all channels gives them one gain, which keeps their balance.
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c)
            peak = std::max(peak, std::abs(frame[c]) * makeup_);
        const float allowed = peak > ceiling_ ? ceiling_ / peak : 1.0f;
        // With the ceiling at 0.5, a peak of 1 allows 0.5 at once; rising takes many frames.
        gain_ = std::min(allowed, gain_ + (1.0f - gain_) * recovery_);
        const float g = makeup_ * gain_;
        for (int c = 0; c < channels; ++c)
            frame[c] = std::clamp(frame[c] * g, -ceiling_, ceiling_);
    }
}

}
