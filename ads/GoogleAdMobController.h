#pragma once

#include "ads/RewardRequest.h"
#include "platform/adsdk/AdSdk.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>

// The game's one link to the advertising SDK, kept for the whole run: initialises it, keeps a
// rewarded advert loaded, shows it on request and pays the caller when the viewer earns the reward.
// Every SDK report is handed to the main thread before it touches the controller.
class GoogleAdMobController final : public engine::Component {
    COMPONENT(GoogleAdMobController)

public:
    std::shared_ptr<adsdk::RewardedAdvert> rewardedAd;
    std::shared_ptr<adsdk::RewardedInterstitial> rewardedInterstitialAd;
    static engine::Ref<GoogleAdMobController> ins;
    std::string AdRewardeVideoId;
    std::string AdRewardeInterStatiallId;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows the rewarded advert; `OnReward` runs once when the viewer has earned the reward. Nothing
    // happens without a loaded advert, or while a request for the current advert is pending.
    void LoadandRewardFunc(RewardCallback OnReward);
    void ShowRewardedAd();
    void RequestAndLoadRewardedAd();
    void RequestAndLoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();

private:
    adsdk::AdSdk* sdk() const;
    // A handler for the SDK's thread that runs `method` of this controller on the main thread.
    std::function<void()> onMainThread(void (GoogleAdMobController::*method)());
    void interstitialLoaded(const std::shared_ptr<adsdk::RewardedInterstitial>& advert);
    void interstitialEnded(const std::weak_ptr<adsdk::RewardedInterstitial>& advert);

    std::shared_ptr<RewardRequest> pendingReward_; // for the advert it names, until paid or replaced
};
