#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/core/System.h"

#include <memory>

namespace engine {

// Owns the audio backend and the listener's master volume.
class AudioSystem final : public System {
public:
    const char* name() const override { return "audio"; }
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    // Scales every source, 0..1. A change reaches the voices already playing at the end of the frame.
    float masterVolume = 1.0f;

    void endFrame(World&) override;

private:
    std::unique_ptr<AudioBackend> backend_;
    float appliedMaster_;
};

}
