#pragma once

#include "platform/adsdk/AdSdk.h"
#include "platform/core/System.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// The advertising SDK as an engine service. On a driven clock the SDK's time follows the frame's
// unscaled time, and every report due by a frame is handed over before that frame's main-thread
// drain. On a replayed one the frame hands over the answers a replay gave it instead.
class AdvertSystem final : public System {
public:
    AdvertSystem(const adsdk::AdSettings& settings, MainThreadQueue& mainThread, adsdk::AdClock clock);

    const char* name() const override { return "adverts"; }
    void sampleInput(World& world) override;

    adsdk::AdSdk& sdk() { return sdk_; }

    // Replayed clock: the answers for the next frame to take.
    void answerNextFrame(std::vector<adsdk::AdAnswer> answers) { answers_ = std::move(answers); }
    // What the last answers did not match in the SDK; empty when they all did.
    const std::string& replayProblem() const { return replayProblem_; }

private:
    adsdk::AdSdk sdk_;
    adsdk::AdClock clock_;
    std::vector<adsdk::AdAnswer> answers_;
    std::string replayProblem_;
};

}
