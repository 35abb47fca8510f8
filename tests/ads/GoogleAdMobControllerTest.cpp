/*
 * Runs the game's advert controller in a headless world with the real SDK behind it, and checks
 * who is paid, how often, and when the next advert loads. A typical test writes its settings,
 * loads a scene, steps frames until the advert is ready, then requests a show and plays the
 * viewer. Results are read from the fixture's reward count and the SDK's counters; after a
 * viewer's action the tests step two frames before reading them.
 */
#include "tests/ads/AdsFixture.h"

TEST_F(AdsTest, OneControllerForTheRunSurvivesSceneChangesAndASecondIsLostAtOnce) {
    scene("Menu");
    untilLoaded();
    GoogleAdMobController* first = &controller();
    const auto advert = controller().rewardedAd;
    // Taken before the second scene loads, so a load by that scene's controller would show as a
    // difference.
    const int loads = sdk().counters().rewardedLoads;

    scene("Wardrobe"); // carries a controller of its own
    hw.step();
    EXPECT_EQ(&controller(), first);
    EXPECT_EQ(hw.world().FindObjectOfType<GoogleAdMobController>(), first);
    EXPECT_EQ(hw.world().componentsOfType<GoogleAdMobController>().size(), 1u);
    EXPECT_EQ(controller().rewardedAd, advert);
    EXPECT_TRUE(advert->isLoaded());
    hw.stepSeconds(3.0);
    EXPECT_EQ(sdk().counters().rewardedLoads, loads) << "the lost controller loaded nothing";
    EXPECT_EQ(sdk().counters().initialisations, 1);
}

TEST_F(AdsTest, ARewardRequestBeforeInitialisationDoesNothing) {
    scene("Menu");
    // Initialisation has not completed, so there is no advert yet; the request below is dropped,
    // not kept for later.
    ASSERT_FALSE(controller().rewardedAd);
    controller().LoadandRewardFunc(counting());
    untilLoaded();
    EXPECT_FALSE(sdk().shown());
    EXPECT_FALSE(sdk().watchShown());
    // Longer than the countdown, which the tests below place between 14 and 15.5 s, so a show that
    // had started would have paid by now.
    hw.stepSeconds(20.0);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(sdk().counters().rewardedShows, 0);
}

TEST_F(AdsTest, AFailedLoadStartsTheNextAtOnceEachWaitingItsOwnTime) {
    configure(R"({"failRewardedLoads": 3, "minLoadSeconds": 0.3})");
    scene("Menu");
    std::vector<double> failedAt;
    stepUntil(
        [&] {
            const adsdk::AdCounters n = sdk().counters();
            // The frame that hands a failure over starts the next load.
            if (n.rewardedLoads > 0) {
                // Checked in every frame, not just at the end: once 2 failures are counted, 3
                // loads must have begun.
                EXPECT_EQ(n.rewardedLoads, n.rewardedFailures + 1);
            }
            // Failures beyond the times noted so far are new, so each gets the time of the frame
            // that first sees it.
            if (n.rewardedFailures > static_cast<int>(failedAt.size()))
                failedAt.push_back(hw.world().time().unscaledTime);
            return controller().rewardedAd && controller().rewardedAd->isLoaded();
        },
        10.0);
    ASSERT_EQ(failedAt.size(), 3u);
    EXPECT_EQ(sdk().counters().rewardedLoads, 4);
    // Three failures give two gaps, each at least the minimum load time; the tolerance absorbs
    // rounding in the summed frame times.
    for (std::size_t i = 1; i < failedAt.size(); ++i)
        EXPECT_GE(failedAt[i] - failedAt[i - 1], 0.3 - 1e-6);
}

TEST_F(AdsTest, AWatchedAdvertPaysItsCallerOnceThenItsCloseLoadsTheNext) {
    scene("Menu");
    untilLoaded();
    const auto watched = controller().rewardedAd;
    controller().LoadandRewardFunc(counting());
    ASSERT_TRUE(sdk().shown());
    hw.stepSeconds(14.0);
    EXPECT_EQ(rewards, 0) << "paid before the end of the countdown";
    hw.stepSeconds(1.5);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(lastSender, &controller());
    // The close has already put a new advert in place and begun load number two.
    EXPECT_NE(controller().rewardedAd, watched);
    EXPECT_EQ(sdk().counters().rewardedLoads, 2);
    untilLoaded();
    // Loading the next advert must not show it or pay again, so the count stays at 1.
    hw.stepSeconds(20.0);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsTest, AnAdvertClosedEarlyPaysNothingAndStillLoadsTheNext) {
    scene("Menu");
    untilLoaded();
    controller().LoadandRewardFunc(counting());
    hw.stepSeconds(6.0);
    ASSERT_TRUE(sdk().closeShown());
    hw.step(2);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(sdk().counters().rewardedLoads, 2);
    untilLoaded();
    // The next advert pays as usual.
    controller().LoadandRewardFunc(counting());
    ASSERT_TRUE(sdk().watchShown());
    hw.step(2);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsTest, TheRewardedInterstitialLoadsOnceAndASecondShowAfterItsDismissalDoesNothing) {
    scene("Menu");
    stepUntil([&] { return controller().rewardedInterstitialAd != nullptr; });
    controller().ShowRewardedInterstitialAd();
    ASSERT_TRUE(sdk().shown());
    EXPECT_EQ(sdk().shown()->kind, adsdk::AdvertKind::RewardedInterstitial);
    ASSERT_TRUE(sdk().watchShown());
    hw.step(2);
    // Dismissal leaves no advert behind and none is loaded in its place, so the second show has
    // nothing to present.
    EXPECT_FALSE(controller().rewardedInterstitialAd);
    controller().ShowRewardedInterstitialAd();
    EXPECT_FALSE(sdk().shown());
    hw.stepSeconds(5.0);
    EXPECT_EQ(sdk().counters().interstitialShows, 1);
    EXPECT_EQ(sdk().counters().interstitialLoads, 1);
}

TEST_F(AdsTest, AFailedInterstitialLoadIsNotRetried) {
    configure(R"({"failInterstitialLoads": 1})");
    scene("Menu");
    untilLoaded();
    // The loaded rewarded advert shows that initialisation is over; five more seconds give a retry
    // time to appear in the counter.
    hw.stepSeconds(5.0);
    EXPECT_FALSE(controller().rewardedInterstitialAd);
    EXPECT_EQ(sdk().counters().interstitialLoads, 1);
    controller().ShowRewardedInterstitialAd();
    EXPECT_FALSE(sdk().shown());
}

TEST_F(AdsTest, ASecondRequestForTheSameAdvertIsIgnoredSoOneViewPaysOnce) {
    scene("Menu");
    untilLoaded();
    int second = 0;
    controller().LoadandRewardFunc(counting());
    // The second callback is dropped rather than queued: its own counter stays 0 although the view
    // pays.
    controller().LoadandRewardFunc([&](engine::Object*, const AdEventArgs&) { ++second; });
    ASSERT_TRUE(sdk().watchShown());
    hw.step(2);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(sdk().counters().rewardedShows, 1);
}

TEST_F(AdsTest, ARequestWhileTheAdvertLoadsLeavesNoHandlerToPayTwiceLater) {
    scene("Menu");
    stepUntil([&] { return controller().rewardedAd != nullptr; });
    ASSERT_FALSE(controller().rewardedAd->isLoaded());
    // The advert exists but is still loading. A callback left on it here would pay beside the
    // later one and make the count 2.
    controller().LoadandRewardFunc(counting());
    untilLoaded();
    EXPECT_EQ(rewards, 0);
    controller().LoadandRewardFunc(counting());
    ASSERT_TRUE(sdk().watchShown());
    hw.step(2);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsTest, ARewardReportedTheMomentTheAdvertShowsIsNotLost) {
    // With no countdown the reward is due as soon as the advert shows, so a callback attached only
    // afterwards could miss it.
    configure(R"({"advertSeconds": 0})");
    scene("Menu");
    // Repeating the view also shows that callbacks do not pile up: the total must go 1, 2, 3.
    for (int view = 1; view <= 3; ++view) {
        untilLoaded();
        controller().LoadandRewardFunc(counting());
        hw.step(2);
        EXPECT_EQ(rewards, view);
    }
}

TEST_F(AdsTest, TheRewardDestroysTheAdvertThatPaidNotANewerOne) {
    // A watched advert waits for its close button, as in the window.
    configure(R"({"closeWhenWatched": false})");
    scene("Menu");
    untilLoaded();
    controller().LoadandRewardFunc(counting());
    ASSERT_TRUE(sdk().shown());
    controller().RequestAndLoadRewardedAd(); // a scene control, while the advert is on screen
    untilLoaded();
    const auto newer = controller().rewardedAd;
    hw.stepSeconds(15.5);
    EXPECT_EQ(rewards, 1);
    ASSERT_TRUE(sdk().shown()) << "waits for its close button";
    // Cleaning up after the paid advert must leave the controller's current one alone.
    EXPECT_EQ(controller().rewardedAd, newer);
    EXPECT_TRUE(newer->isLoaded());
}

TEST_F(AdsTest, AReplacedAdvertIsDestroyed) {
    scene("Menu");
    untilLoaded();
    const auto replaced = controller().rewardedAd;
    controller().RequestAndLoadRewardedAd();
    EXPECT_FALSE(replaced->isLoaded());
    // The copied handle still reaches the destroyed advert, which reports itself unloaded and
    // ignores the show.
    replaced->show();
    EXPECT_FALSE(sdk().shown());
}

TEST_F(AdsTest, AControllerWithoutItsUnitsIsAFaultOfTheScene) {
    // The scene leaves out one of the two unit fields; loading must report one problem naming the
    // file, the object and the field.
    test::expectOneProblemNaming(
        hw.problemsLoading(content, "Broken", R"({"objects": [{"name": "Adverts", "components": [
            {"type": "GoogleAdMobController", "AdRewardeVideoId": "video"}]}]})"),
        "Broken.json", {"Adverts", "AdRewardeInterStatiallId"});
}
