#pragma once

#include "platform/core/Asset.h"

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// A sound made in code: mono float samples in -1..1. A clip may be synthesised when it is first
// heard, so runs that never play it (headless ones only ask for its length) do not pay for it.
class AudioClip final : public Asset {
public:
    using Synthesis = std::function<std::vector<float>()>;

    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // `synthesise` runs on the first call to samples() and must return exactly `frames` samples.
    AudioClip(std::string name, int sampleRate, std::size_t frames, Synthesis synthesise);

    const int sampleRate;

    std::size_t frames() const { return frames_; }
    float length() const { return sampleRate > 0 ? static_cast<float>(frames_) / sampleRate : 0.0f; }
    // Synthesises the clip on the first call, from any thread. Throws std::logic_error when the
    // synthesis gives another number of samples than promised.
    const std::vector<float>& samples() const;

private:
    std::size_t frames_;
    mutable Synthesis synthesise_;
    mutable std::once_flag made_;
    mutable std::vector<float> samples_;
};

}
