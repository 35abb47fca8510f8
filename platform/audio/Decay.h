#pragma once

#include <cmath>

namespace engine::synth {

// An exponential fall from 1, sample by sample: exp(-perSecond * t) without an exp per sample.
class Decay {
public:
    Decay(int rate, float perSecond) : factor_(std::exp(-perSecond / static_cast<float>(rate))) {}
    // The level now; the next call gives the next sample's.
    float operator()() {
        const float now = level_;
        level_ *= factor_;
        return now;
    }

private:
    float factor_;
    float level_ = 1.0f;
};

}
