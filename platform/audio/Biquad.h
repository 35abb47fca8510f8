#pragma once

namespace engine::synth {

// A second-order filter after the RBJ audio cookbook. The band pass peaks at 0 dB. Frequencies must
// stay below half the sample rate.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };

    Biquad(Kind kind, float frequency, float q, int sampleRate);
    // New corner and Q, keeping the filter's memory so a sweep stays smooth.
    void tune(float frequency, float q);
    // Inline: it runs for every sample of most sounds.
    float operator()(float in) {
        const float out = b0_ * in + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = in;
        y2_ = y1_;
        y1_ = out;
        return out;
    }

private:
    Kind kind_;
    float rate_;
    float b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}
