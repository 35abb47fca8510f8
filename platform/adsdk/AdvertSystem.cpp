#include "platform/adsdk/AdvertSystem.h"

#include "platform/core/World.h"

namespace engine {

AdvertSystem::AdvertSystem(const adsdk::AdSettings& settings, MainThreadQueue& mainThread,
                           adsdk::AdClock clock)
    : sdk_(settings, mainThread, clock), clock_(clock) {}

void AdvertSystem::sampleInput(World& world) {
    if (clock_ == adsdk::AdClock::Driven) sdk_.advanceTo(world.time().unscaledTime);
}

}
