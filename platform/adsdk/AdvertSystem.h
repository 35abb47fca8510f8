#pragma once

#include "platform/adsdk/AdSdk.h"
#include "platform/core/System.h"

#include <memory>

namespace engine {

// The advertising SDK as an engine service. Headless, the SDK's clock follows the frame's unscaled
// time, and every report due by a frame is handed over before that frame's main-thread drain.
class AdvertSystem final : public System {
public:
    AdvertSystem(const adsdk::AdSettings& settings, MainThreadQueue& mainThread, adsdk::AdClock clock);

    const char* name() const override { return "adverts"; }
    void sampleInput(World& world) override;

    adsdk::AdSdk& sdk() { return sdk_; }

private:
    adsdk::AdSdk sdk_;
    adsdk::AdClock clock_;
};

}
