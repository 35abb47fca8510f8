#pragma once

#include "platform/adsdk/RewardedAdvert.h"
#include "platform/core/Object.h"

#include <functional>
#include <memory>

class GoogleAdMobController;

// What a reward callback receives besides its sender: nothing yet.
struct AdEventArgs {};

// A caller's reward callback: the sender is the advertising controller.
using RewardCallback = std::function<void(engine::Object* sender, const AdEventArgs& args)>;

// One caller's wish to be paid for one showing of one rewarded advert.
class RewardRequest {
public:
    RewardRequest(RewardCallback onReward, engine::Ref<GoogleAdMobController> controller,
                  std::shared_ptr<adsdk::RewardedAdvert> advert);

    // On the main thread, when the advert reported its reward: pays the caller (whether or not the
    // caller's scene is still there), then destroys the advert this request was made for.
    void handleReward();
    const std::shared_ptr<adsdk::RewardedAdvert>& advert() const { return advert_; }

private:
    RewardCallback OnReward;
    engine::Ref<GoogleAdMobController> controller_;
    std::shared_ptr<adsdk::RewardedAdvert> advert_;
};
