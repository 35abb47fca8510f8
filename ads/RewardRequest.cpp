#include "ads/RewardRequest.h"

#include "ads/GoogleAdMobController.h"

RewardRequest::RewardRequest(RewardCallback onReward, engine::Ref<GoogleAdMobController> controller,
                             std::shared_ptr<adsdk::RewardedAdvert> advert)
    : OnReward(std::move(onReward)), controller_(std::move(controller)), advert_(std::move(advert)) {}

void RewardRequest::handleReward() {
    if (OnReward) OnReward(controller_.get(), AdEventArgs{});
    // The advert that paid, even if the controller has moved on to a newer one.
    advert_->destroy();
}
