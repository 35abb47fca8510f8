#pragma once

#include "platform/adsdk/AdSdk.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// The SDK on a driven clock with a main-thread queue this test drains, as the world's frame would.
// Handlers made by `note` hand a line over to the main thread; `journal` holds them in order.
class AdSdkTest : public ::testing::Test {
protected:
    AdSdkTest() {
        settings.minLoadSeconds = 0.3;
        settings.maxLoadSeconds = 2.0;
        settings.initSeconds = 0.25;
        settings.fillRate = 1.0;
        settings.advertSeconds = 15.0;
    }

    void start(adsdk::AdClock clock = adsdk::AdClock::Driven) {
        sdk = std::make_unique<adsdk::AdSdk>(settings, queue, clock);
    }
    // Moves the SDK's clock on by `seconds`, then runs what it handed to the main thread.
    void advance(double seconds) {
        now += seconds;
        sdk->advanceTo(now);
        queue.drain();
    }
    // Advances in frames of `frame` until `seconds` have passed.
    void run(double seconds, double frame = 0.05) {
        const double end = now + seconds - 1e-9;
        while (now < end)
            advance(frame);
    }
    std::function<void()> note(const std::string& what) {
        return [this, what] {
            if (std::this_thread::get_id() == mainThread) offMainThread = false;
            sdk->runOnMainThread([this, what] { journal.push_back(what); });
        };
    }
    std::function<void(const adsdk::AdError&)> noteError(const std::string& what) {
        return [this, what](const adsdk::AdError& e) {
            if (std::this_thread::get_id() == mainThread) offMainThread = false;
            sdk->runOnMainThread([this, what, e] { journal.push_back(what + ":" + codeName(e.code)); });
        };
    }
    static std::string codeName(adsdk::AdError::Code code) {
        switch (code) {
        case adsdk::AdError::Code::InvalidRequest:
            return "invalid";
        case adsdk::AdError::Code::NetworkError:
            return "network";
        case adsdk::AdError::Code::NoFill:
            return "nofill";
        case adsdk::AdError::Code::NotReady:
            return "notready";
        }
        return "?";
    }
    // A rewarded advert whose three reports are noted as "<name> failed:<code>", "<name> reward" and
    // "<name> closed".
    std::shared_ptr<adsdk::RewardedAdvert> watched(const std::string& name,
                                                   const std::string& unit = "unit") {
        auto advert = sdk->createRewardedAdvert(unit);
        advert->onFailedToLoad(noteError(name + " failed"));
        advert->onReward([f = note(name + " reward")](const adsdk::Reward&) { f(); });
        advert->onClosed(note(name + " closed"));
        return advert;
    }

    adsdk::AdSettings settings;
    engine::MainThreadQueue queue;
    std::unique_ptr<adsdk::AdSdk> sdk;
    double now = 0.0;
    std::vector<std::string> journal;
    const std::thread::id mainThread = std::this_thread::get_id();
    bool offMainThread = true; // every handler so far ran on the SDK's own thread
};
