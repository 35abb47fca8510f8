#pragma once

#include "platform/core/Asset.h"

#include <vector>

namespace engine {

// A sound made in code: mono float samples in -1..1.
class AudioClip final : public Asset {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples)
        : Asset(std::move(name)), sampleRate(sampleRate), samples(std::move(samples)) {}

    const int sampleRate;
    const std::vector<float> samples;

    float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

}
