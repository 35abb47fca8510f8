#pragma once

#include "platform/adsdk/AdTypes.h"

#include <functional>
#include <memory>

namespace adsdk {

namespace detail {
class Core;
struct Advert;
}

// One rewarded advert: created for a unit, loaded once, shown once. Every report comes on the SDK's
// own thread, once per load and per showing; hand it to the main thread before touching game state.
class RewardedAdvert {
public:
    RewardedAdvert(std::shared_ptr<detail::Core> core, std::shared_ptr<detail::Advert> advert);

    void onFailedToLoad(std::function<void(const AdError&)> handler);
    void onClosed(std::function<void()> handler);
    // Reported when the viewer has earned the reward, before the advert is reported closed.
    void onReward(std::function<void(const Reward&)> handler);

    // Asynchronous: ends loaded, or in a failed-to-load report.
    void load(const AdRequest& request);
    bool isLoaded() const;
    // Shows it full-screen when it has loaded and nothing else is on screen; otherwise nothing happens.
    void show();
    // Releases it: no more load reports; an advert on screen still reports its closing.
    void destroy();

private:
    std::shared_ptr<detail::Core> core_;
    std::shared_ptr<detail::Advert> advert_;
};

}
