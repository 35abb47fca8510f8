#pragma once

#include "ads/GoogleAdMobController.h"
#include "platform/adsdk/AdvertSystem.h"
#include "platform/core/World.h"
#include "tests/support/HeadlessWorld.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>

// The game's runtime on a scene that carries the advertising controller, with the real SDK on its
// own thread behind it. The SDK's settings are written to the data folder before the run starts.
class AdsTest : public ::testing::Test {
protected:
    static constexpr const char* kController = R"({"name": "Adverts", "components": [
        {"type": "GoogleAdMobController", "AdRewardeVideoId": "video", "AdRewardeInterStatiallId": "break"}]})";

    AdsTest() : hw(content.path()) { configure("{}"); }

    // Restarts the game with these advert settings (a JSON object).
    void configure(const std::string& settings) {
        unsetenv("CORVALENTA_ADVERTS");
        std::ofstream(hw.dataDir() / "adverts.json") << settings;
        hw.restart();
    }
    void scene(const std::string& name, const std::string& objects = std::string("[") + kController + "]") {
        content.write("scenes/" + name + ".json", R"({"objects": )" + objects + "}");
        hw.load(name);
    }
    GoogleAdMobController& controller() { return *GoogleAdMobController::ins; }
    adsdk::AdSdk& sdk() { return hw.world().system<engine::AdvertSystem>()->sdk(); }
    // Steps frames until `done` holds; fails after `seconds` of game time.
    void stepUntil(const std::function<bool()>& done, double seconds = 5.0) {
        const double end = hw.world().time().unscaledTime + seconds;
        while (!done()) {
            ASSERT_LT(hw.world().time().unscaledTime, end) << "still waiting";
            hw.step();
        }
    }
    void untilLoaded() {
        stepUntil([&] { return controller().rewardedAd && controller().rewardedAd->isLoaded(); });
    }

    // A reward callback that counts its calls and keeps the last sender.
    RewardCallback counting() {
        return [this](engine::Object* sender, const AdEventArgs&) {
            ++rewards;
            lastSender = sender;
        };
    }

    test::TempDir content;
    test::HeadlessWorld hw;
    int rewards = 0;
    engine::Object* lastSender = nullptr;
};
