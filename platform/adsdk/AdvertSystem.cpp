/*
 * Drives the SDK once a frame: a clock that is not real moves to the world's unscaled time, and a
 * replayed one then takes the frame's answers.
 */
#include "platform/adsdk/AdvertSystem.h"

#include "platform/core/World.h"

#include <utility>

namespace engine {

AdvertSystem::AdvertSystem(const adsdk::AdSettings& settings, MainThreadQueue& mainThread,
                           adsdk::AdClock clock)
    : sdk_(settings, mainThread, clock), clock_(clock) {}

void AdvertSystem::sampleInput(World& world) {
    if (clock_ != adsdk::AdClock::Real) sdk_.advanceTo(world.time().unscaledTime);
    // The exchange empties answers_, so no batch is replayed twice.
    if (clock_ == adsdk::AdClock::Replayed) replayProblem_ = sdk_.replay(std::exchange(answers_, {}));
}

}
