#pragma once

#include <cstddef>
#include <vector>

namespace engine::synth {

// The number of samples in `seconds` at `rate`, as every synthesiser here counts them.
std::size_t frameCount(int rate, float seconds);

// A fixed length of mono samples that sounds are mixed into. A looping buffer wraps: what runs past
// its end goes on at its start, so the loop has no seam.
class MixBuffer {
public:
    MixBuffer(int sampleRate, float seconds, bool loops);

    int sampleRate() const { return rate_; }
    float seconds() const { return static_cast<float>(samples_.size()) / rate_; }

    // Adds `sound` times `gain` from `atSeconds` on; past the end it is cut, or wrapped when looping.
    void add(float atSeconds, const std::vector<float>& sound, float gain = 1.0f);
    // Scales everything so the loudest sample reaches `peak`; silence stays silence.
    void normalise(float peak);
    const std::vector<float>& samples() const { return samples_; }
    std::vector<float> take() && { return std::move(samples_); }

private:
    int rate_;
    bool loops_;
    std::vector<float> samples_;
};

}
