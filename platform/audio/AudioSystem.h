#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/core/System.h"

#include <memory>

namespace engine {

// Owns the audio backend and the listener's master volume.
class AudioSystem final : public System {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}
    AudioBackend& backend() { return *backend_; }

    // Scales every source, 0..1.
    float masterVolume = 1.0f;

private:
    std::unique_ptr<AudioBackend> backend_;
};

}
