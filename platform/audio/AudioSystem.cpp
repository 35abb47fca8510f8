#include "platform/audio/AudioSystem.h"

#include <algorithm>

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(std::move(backend)), appliedMaster_(masterVolume) {
    backend_->setMasterVolume(appliedMaster_);
}

void AudioSystem::endFrame(World&) {
    // The menu's slider writes the field while music plays; the backend scales its voices itself.
    if (masterVolume == appliedMaster_) return;
    appliedMaster_ = masterVolume;
    backend_->setMasterVolume(std::clamp(masterVolume, 0.0f, 1.0f));
}

}
