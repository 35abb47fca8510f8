/*
 * Shows an already loaded advert through the shared core, under its mutex. Both outcomes of show()
 * go to the handlers through the core's reportSoon, so show() itself returns nothing.
 */
#include "platform/adsdk/RewardedInterstitial.h"

#include "platform/adsdk/AdCore.h"

namespace adsdk {

RewardedInterstitial::RewardedInterstitial(std::shared_ptr<detail::Core> core,
                                           std::shared_ptr<detail::Advert> advert)
    : core_(std::move(core)), advert_(std::move(advert)) {}

void RewardedInterstitial::onPresented(std::function<void()> handler) {
    std::lock_guard lock(core_->mutex);
    advert_->presented.push_back(std::move(handler));
}

void RewardedInterstitial::onDismissed(std::function<void()> handler) {
    std::lock_guard lock(core_->mutex);
    advert_->closed.push_back(std::move(handler));
}

void RewardedInterstitial::onFailedToPresent(std::function<void(const AdError&)> handler) {
    std::lock_guard lock(core_->mutex);
    advert_->failedToPresent.push_back(std::move(handler));
}

void RewardedInterstitial::show(std::function<void(const Reward&)> onReward) {
    std::lock_guard lock(core_->mutex);
    if (!core_->startShowing(advert_)) {
        // The state tells the two refusals apart: an advert still Loaded was kept off by another
        // one, and any other state is reported as shown already.
        const bool loaded = advert_->state == detail::Advert::State::Loaded;
        core_->reportSoon(advert_, &detail::Advert::failedToPresent,
                          AdError{AdError::Code::NotReady,
                                  loaded ? "another advert is on screen" : "this advert was shown already"});
        return;
    }
    ++core_->counters.interstitialShows;
    // Replaces the list instead of adding to it, and only after a successful start, so a refused
    // second show() leaves the first showing's reward handler in place.
    advert_->rewarded = {std::move(onReward)};
    core_->reportSoon(advert_, &detail::Advert::presented);
}

}
