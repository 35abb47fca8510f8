#pragma once

#include "platform/adsdk/AdCore.h"
#include "platform/adsdk/AdSettings.h"
#include "platform/adsdk/AdTypes.h"
#include "platform/adsdk/RewardedAdvert.h"
#include "platform/adsdk/RewardedInterstitial.h"
#include "platform/core/MainThreadQueue.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace adsdk {

// The advertising SDK: a local network of house adverts with a mobile SDK's shape. Loads take a
// seeded time and may fail or find no advert; every report (initialisation, loads, showings) comes
// on the SDK's own worker thread. Calls are made from the main thread.
class AdSdk {
public:
    AdSdk(const AdSettings& settings, engine::MainThreadQueue& mainThread, AdClock clock);
    ~AdSdk();
    AdSdk(const AdSdk&) = delete;
    AdSdk& operator=(const AdSdk&) = delete;

    // Applies to every later request; set it before initialising.
    void setRequestConfiguration(const RequestConfiguration& configuration);
    RequestConfiguration requestConfiguration() const;
    // `completion` is called once, on the SDK's thread, when the SDK is ready.
    void initialize(std::function<void(const InitStatus&)> completion);
    // Runs `action` on the main thread during a coming frame.
    void runOnMainThread(std::function<void()> action);

    std::shared_ptr<RewardedAdvert> createRewardedAdvert(const std::string& unitId);
    // `completion` gets the loaded advert, or no advert and the load's error, on the SDK's thread.
    void loadRewardedInterstitial(
        const std::string& unitId, const AdRequest& request,
        std::function<void(std::shared_ptr<RewardedInterstitial>, std::optional<AdError>)> completion);

    // --- the viewer of the full-screen advert -----------------------------------------------------
    std::optional<ShownAdvert> shown() const;
    // Closes the advert on screen; its reward is paid only if the countdown had ended. False when no
    // advert is on screen.
    bool closeShown();
    // Watches the advert on screen to its end at once: the reward, then the close.
    bool watchShown();

    // A driven clock moves to `seconds`; returns once every report due by then has been made.
    void advanceTo(double seconds);

    // From now on every step the SDK takes is kept as an answer, for takeAnswers().
    void keepAnswers();
    // The steps taken since the last call, in the order they were taken.
    std::vector<AdAnswer> takeAnswers();
    // Replayed clock: takes the steps `answers` name, in order, with their results, and returns once
    // they are done; says what did not match the SDK's own waiting steps (empty when all did).
    std::string replay(const std::vector<AdAnswer>& answers);

    AdCounters counters() const;
    // The keywords of the last request a load was made with.
    std::vector<std::string> lastKeywords() const;
    const AdSettings& settings() const { return core_->settings; }

private:
    bool endShown(bool pay);

    std::shared_ptr<detail::Core> core_;
    std::thread worker_;
};

}
