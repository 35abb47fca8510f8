#pragma once

#include "platform/adsdk/AdTypes.h"

#include <functional>
#include <memory>

namespace adsdk {

namespace detail {
class Core;
struct Advert;
}

// A loaded rewarded interstitial, handed over by the load's completion. It can be shown once; its
// reports come on the SDK's own thread, once per showing.
class RewardedInterstitial {
public:
    RewardedInterstitial(std::shared_ptr<detail::Core> core, std::shared_ptr<detail::Advert> advert);

    void onPresented(std::function<void()> handler);
    void onDismissed(std::function<void()> handler);
    void onFailedToPresent(std::function<void(const AdError&)> handler);

    // Shows it; `onReward` (may be empty) is called when the viewer earns the reward. Shown before,
    // or while another advert is on screen, it reports a failure to present instead.
    void show(std::function<void(const Reward&)> onReward);

private:
    std::shared_ptr<detail::Core> core_;
    std::shared_ptr<detail::Advert> advert_;
};

}
