/*
 * Passes a rewarded advert's handlers, load and showing to the core it shares with the SDK,
 * holding the core's mutex for each call because reports come from another thread. Handlers add up
 * rather than replace each other, and those given after destroy() are dropped.
 */
#include "platform/adsdk/RewardedAdvert.h"

#include "platform/adsdk/AdCore.h"

namespace adsdk {

RewardedAdvert::RewardedAdvert(std::shared_ptr<detail::Core> core, std::shared_ptr<detail::Advert> advert)
    : core_(std::move(core)), advert_(std::move(advert)) {}

void RewardedAdvert::onFailedToLoad(std::function<void(const AdError&)> handler) {
    std::lock_guard lock(core_->mutex);
    if (!advert_->destroyed) advert_->failedToLoad.push_back(std::move(handler));
}

void RewardedAdvert::onClosed(std::function<void()> handler) {
    std::lock_guard lock(core_->mutex);
    if (!advert_->destroyed) advert_->closed.push_back(std::move(handler));
}

void RewardedAdvert::onReward(std::function<void(const Reward&)> handler) {
    std::lock_guard lock(core_->mutex);
    if (!advert_->destroyed) advert_->rewarded.push_back(std::move(handler));
}

void RewardedAdvert::load(const AdRequest& request) {
    std::lock_guard lock(core_->mutex);
    core_->startLoad(advert_, request);
}

bool RewardedAdvert::isLoaded() const {
    std::lock_guard lock(core_->mutex);
    return !advert_->destroyed && advert_->state == detail::Advert::State::Loaded;
}

void RewardedAdvert::show() {
    std::lock_guard lock(core_->mutex);
    // Only a showing that really started is counted; a refused one is not reported here, unlike in
    // RewardedInterstitial.
    if (core_->startShowing(advert_)) ++core_->counters.rewardedShows;
}

void RewardedAdvert::destroy() {
    std::lock_guard lock(core_->mutex);
    // Set even while the advert is on screen, so isLoaded() turns false and new handlers are
    // refused at once, though the release waits.
    advert_->destroyed = true;
    // On screen it keeps what it needs to report its closing; the close lets it go.
    if (core_->onScreen != advert_) core_->release(*advert_);
}

}
