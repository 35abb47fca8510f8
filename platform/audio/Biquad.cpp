/*
 * Works out the filter's coefficients, which the constructor and later sweeps both do through
 * tune(). They are stored already divided by a0, so filtering a sample needs no division.
 */
#include "platform/audio/Biquad.h"

#include <cmath>
#include <numbers>

namespace engine::synth {

Biquad::Biquad(Kind kind, float frequency, float q, int sampleRate)
    : kind_(kind), rate_(static_cast<float>(sampleRate)) {
    tune(frequency, q);
}

void Biquad::tune(float frequency, float q) {
    // The corner as an angle per sample: 12000 Hz at a rate of 48000 gives pi / 2.
    const float w = 2.0f * std::numbers::pi_v<float> * frequency / rate_;
    const float cosw = std::cos(w);
    const float alpha = std::sin(w) / (2.0f * q);
    const float a0 = 1.0f + alpha;
    switch (kind_) {
    case Kind::LowPass:
        b1_ = (1.0f - cosw) / a0;
        b0_ = b2_ = b1_ / 2.0f;
        break;
    case Kind::HighPass:
        b1_ = -(1.0f + cosw) / a0;
        b0_ = b2_ = -b1_ / 2.0f;
        break;
    case Kind::BandPass:
        b0_ = alpha / a0;
        b1_ = 0.0f;
        b2_ = -b0_;
        break;
    }
    a1_ = -2.0f * cosw / a0;
    a2_ = (1.0f - alpha) / a0;
}

}
