/*
 * Checks the advert SDK by itself: initialisation, load times and failures, shows and closes,
 * interstitials, and the recording and replay of answers. Most tests drive the clock by hand: each
 * advance moves the SDK's time and then drains the main-thread queue, where the handlers' lines
 * reach the journal, so comparing journals checks order as well as content. Tests change the
 * settings before start, which builds a new SDK from them. One test runs on the real clock, and in
 * the replay tests recorded answers take the place of time.
 */
#include "tests/adsdk/AdSdkFixture.h"

#include <chrono>

using adsdk::AdClock;
using Strings = std::vector<std::string>;

TEST_F(AdSdkTest, InitialisationCompletesOnceAfterItsTimeOnTheSdksThread) {
    start();
    int completions = 0;
    // Runs on the SDK's thread: the count is raised directly, while the note travels through the
    // main-thread queue.
    sdk->initialize([&, f = note("ready")](const adsdk::InitStatus&) {
        ++completions;
        f();
    });
    // 0.2 s is short of the 0.25 s initialisation time; the run below goes well past it.
    advance(0.2);
    EXPECT_TRUE(journal.empty());
    run(1.0);
    EXPECT_EQ(journal, Strings{"ready"});
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(offMainThread);
}

TEST_F(AdSdkTest, ALoadTakesASeededTimeInItsRangeAndTheSameSeedGivesTheSameRun) {
    settings.fillRate = 0.5;
    // When each of eight loads, started together, reported, and how.
    auto runOnce = [&](std::uint64_t seed) {
        // The seed has to be in place before start builds the SDK; clock and journal are reset so
        // that both runs begin alike.
        settings.seed = seed;
        start();
        now = 0.0;
        journal.clear();
        std::vector<std::shared_ptr<adsdk::RewardedAdvert>> adverts;
        std::vector<std::string> outcomes;
        for (int i = 0; i < 8; ++i) {
            adverts.push_back(watched(std::to_string(i)));
            adverts.back()->load({});
        }
        std::vector<bool> reported(8, false);
        // Half a second more than the longest load, in steps of 10 ms that limit how late a report
        // is noticed.
        while (now < 2.5) {
            advance(0.01);
            for (int i = 0; i < 8; ++i)
                if (!reported[i] && (adverts[i]->isLoaded() || !journal.empty())) {
                    // A failure lands in the journal; a fill shows as a loaded advert.
                    const bool failed = std::find(journal.begin(), journal.end(),
                                                  std::to_string(i) + " failed:nofill") != journal.end();
                    // Any journal line lets all unreported adverts past the check above, so one
                    // that has neither filled nor failed is skipped until its own outcome arrives.
                    if (!adverts[i]->isLoaded() && !failed) continue;
                    reported[i] = true;
                    EXPECT_GE(now, settings.minLoadSeconds - 1e-9) << i;
                    // A load that ends just after one step is noticed at the next, so the bound
                    // allows one 0.01 s step beyond the maximum.
                    EXPECT_LE(now, settings.maxLoadSeconds + 0.01 + 1e-9) << i;
                    // The time is kept in hundredths, rounded: 0.57 s becomes 57. Equal lists
                    // therefore mean the same results at the same times in the same order.
                    outcomes.push_back(std::to_string(i) + (failed ? " no fill at " : " filled at ") +
                                       std::to_string(static_cast<int>(now * 100 + 0.5)));
                }
        }
        EXPECT_EQ(std::count(reported.begin(), reported.end(), true), 8);
        return outcomes;
    };
    const Strings first = runOnce(7);
    EXPECT_EQ(runOnce(7), first);
    EXPECT_NE(runOnce(8), first);
    const auto fills = std::count_if(first.begin(), first.end(), [](const std::string& s) {
        return s.find("filled") != std::string::npos;
    });
    // At a fill rate of 0.5 the eight loads must show both outcomes, or the comparison of runs
    // would cover only one kind.
    EXPECT_GT(fills, 0);
    EXPECT_LT(fills, 8);
}

TEST_F(AdSdkTest, FailuresAndNoFillFollowTheSettings) {
    struct Case {
        const char* name;
        int failRewardedLoads;
        bool noFill;
        double fillRate;
        const char* unit;
        Strings reports; // of three loads in a row, each started when the last has reported
    };
    const Case cases[] = {
        {"every load fills", 0, false, 1.0, "unit", {"0 filled", "1 filled", "2 filled"}},
        {"the first two fail", 2, false, 1.0, "unit", {"0 failed:network", "1 failed:network", "2 filled"}},
        {"no fill at all", 0, true, 1.0, "unit", {"0 failed:nofill", "1 failed:nofill", "2 failed:nofill"}},
        {"a fill rate of 0",
         0,
         false,
         0.0,
         "unit",
         {"0 failed:nofill", "1 failed:nofill", "2 failed:nofill"}},
        {"no unit identifier",
         0,
         false,
         1.0,
         "",
         {"0 failed:invalid", "1 failed:invalid", "2 failed:invalid"}},
    };
    // Each case gets a new SDK, so its counters and its number of forced failures start afresh.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.failRewardedLoads = c.failRewardedLoads;
        settings.noFill = c.noFill;
        settings.fillRate = c.fillRate;
        start();
        journal.clear();
        for (int i = 0; i < 3; ++i) {
            auto advert = watched(std::to_string(i), c.unit);
            advert->load({});
            const std::size_t before = journal.size();
            // Just over the 2.0 s maximum load time, so the load must have reported by the end.
            run(2.1);
            if (advert->isLoaded()) journal.push_back(std::to_string(i) + " filled");
            EXPECT_EQ(journal.size(), before + 1) << "one report per load";
        }
        EXPECT_EQ(journal, c.reports);
        const adsdk::AdCounters n = sdk->counters();
        EXPECT_EQ(n.rewardedLoads, 3);
        // Every load ends as either a fill or a failure: in the second case 1 + 2 = 3.
        EXPECT_EQ(n.rewardedFills + n.rewardedFailures, 3);
        EXPECT_TRUE(offMainThread);
    }
}

TEST_F(AdSdkTest, AWatchedAdvertPaysAtTheEndOfItsCountdownAndOnlyThenCloses) {
    start();
    auto advert = watched("a");
    advert->load(adsdk::AdRequest{{"keyword"}});
    run(2.1);
    ASSERT_TRUE(advert->isLoaded());
    EXPECT_EQ(sdk->lastKeywords(), Strings{"keyword"});
    advert->show();
    EXPECT_FALSE(advert->isLoaded()) << "an advert is shown once";
    // Stops just short of the 15 s countdown; the 0.2 s run below carries it past the end.
    run(14.9);
    ASSERT_TRUE(sdk->shown());
    // The tolerance covers one 0.05 s frame and a little rounding.
    EXPECT_NEAR(sdk->shown()->seconds, 14.9, 0.06);
    EXPECT_FALSE(sdk->shown()->rewardEarned);
    EXPECT_TRUE(journal.empty());
    run(0.2);
    // The reward must come before the close, and the advert closes without the viewer doing
    // anything.
    EXPECT_EQ(journal, (Strings{"a reward", "a closed"}));
    EXPECT_FALSE(sdk->shown());
    EXPECT_EQ(sdk->counters().rewards, 1);
}

TEST_F(AdSdkTest, TheViewerEndsAShownAdvertByClosingOrWatchingIt) {
    struct Case {
        const char* name;
        // When set, the advert is closed this many seconds into its showing; when not, it stays up
        // until watched or closed.
        std::optional<double> closeEarlyAfter;
        bool closeWhenWatched;
        const char* viewer; // "close", "watch" or nothing, at 6 s
        // The journal 7 s and 20 s after the show; only the second moment lies past the 15 s
        // countdown.
        Strings at7, at20;
    };
    const Case cases[] = {
        {"closed early: no reward", {}, true, "close", {"a closed"}, {"a closed"}},
        {"watched at once: reward, then close",
         {},
         true,
         "watch",
         {"a reward", "a closed"},
         {"a reward", "a closed"}},
        {"a viewer who leaves after 2 s", 2.0, true, "", {"a closed"}, {"a closed"}},
        {"a watched advert that waits for its close button", {}, false, "", {}, {"a reward"}},
        {"closed early where watched adverts wait for the button",
         {},
         false,
         "close",
         {"a closed"},
         {"a closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.closeEarlyAfter = c.closeEarlyAfter;
        settings.closeWhenWatched = c.closeWhenWatched;
        start();
        now = 0.0;
        journal.clear();
        auto advert = watched("a");
        advert->load({});
        run(2.1);
        advert->show();
        run(6.0);
        // As a std::string the comparisons below look at the text, not at pointers.
        const std::string viewer = c.viewer;
        if (viewer == "close") {
            EXPECT_TRUE(sdk->closeShown());
        } else if (viewer == "watch") {
            EXPECT_TRUE(sdk->watchShown());
        }
        run(1.0);
        EXPECT_EQ(journal, c.at7);
        run(13.0);
        EXPECT_EQ(journal, c.at20);
    }
}

TEST_F(AdSdkTest, AShowIsIgnoredUntilLoadedAndWhileAnotherAdvertIsOnScreen) {
    start();
    auto a = watched("a");
    auto b = watched("b");
    a->show(); // not loaded yet
    a->load({});
    b->load({});
    run(2.1);
    EXPECT_FALSE(sdk->shown());
    a->show();
    b->show(); // a is on screen
    ASSERT_TRUE(sdk->shown());
    // An ignored show does not use the advert up.
    EXPECT_TRUE(b->isLoaded());
    EXPECT_TRUE(sdk->watchShown());
    // watchShown skips the rest of the countdown, but its reports reach the journal only when the
    // queue is drained.
    advance(0.05);
    EXPECT_EQ(journal, (Strings{"a reward", "a closed"}));
    a->show(); // shown once already
    EXPECT_FALSE(sdk->shown());
    // With nothing on screen there is nothing to close, which the false result tells the caller.
    EXPECT_FALSE(sdk->closeShown());
    EXPECT_EQ(sdk->counters().rewardedShows, 1);
}

TEST_F(AdSdkTest, ADestroyedAdvertReportsNoLoadButStillReportsTheCloseOfItsShowing) {
    start();
    auto loading = watched("loading");
    loading->load({});
    // No time has passed since the load began, so it is still pending when the advert is
    // destroyed.
    loading->destroy();
    auto shown = watched("shown");
    shown->load({});
    run(2.1);
    shown->show();
    // Destroying an advert on screen does not take it down: it can still be watched, and its
    // handlers still report.
    shown->destroy();
    EXPECT_TRUE(sdk->watchShown());
    advance(0.05);
    EXPECT_EQ(journal, (Strings{"shown reward", "shown closed"}));
    // A destroyed advert cannot be revived by loading it again.
    shown->load({});
    run(2.1);
    EXPECT_FALSE(shown->isLoaded());
}

TEST_F(AdSdkTest, ARewardedInterstitialIsHandedOverLoadedAndShowsOnce) {
    start();
    std::shared_ptr<adsdk::RewardedInterstitial> loaded;
    bool failed = false;
    sdk->loadRewardedInterstitial("break", {}, [&](auto advert, std::optional<adsdk::AdError> error) {
        // The advert and the error are captured by value because this inner function runs later,
        // when the outer call has returned.
        sdk->runOnMainThread([&, advert, error] {
            loaded = advert;
            failed = error.has_value();
        });
    });
    run(2.1);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(failed);
    // Attached between load and show, so that the report of the presentation cannot be missed.
    loaded->onPresented(note("presented"));
    loaded->onDismissed(note("dismissed"));
    loaded->onFailedToPresent(noteError("failed"));
    loaded->show([f = note("reward")](const adsdk::Reward&) { f(); });
    advance(0.05);
    EXPECT_EQ(journal, Strings{"presented"});
    // Makes 15.05 s since the show, just past the countdown.
    run(15.0);
    EXPECT_EQ(journal, (Strings{"presented", "reward", "dismissed"}));
    // A spent interstitial answers with an error, whereas a rewarded advert's repeated show adds
    // no line to the journal.
    loaded->show(nullptr);
    advance(0.05);
    EXPECT_EQ(journal, (Strings{"presented", "reward", "dismissed", "failed:notready"}));
    EXPECT_EQ(sdk->counters().interstitialShows, 1);
}

TEST_F(AdSdkTest, AFailedInterstitialLoadHandsOverNoAdvert) {
    settings.failInterstitialLoads = 1;
    start();
    int calls = 0;
    bool gotAdvert = true;
    sdk->loadRewardedInterstitial("break", {}, [&](auto advert, std::optional<adsdk::AdError> error) {
        sdk->runOnMainThread([&, advert, error] {
            ++calls;
            // False only when a null advert comes together with an error; the initial true makes
            // the test fail if the callback never runs.
            gotAdvert = advert != nullptr || !error;
        });
    });
    run(2.1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(gotAdvert);
}

TEST_F(AdSdkTest, OnTheWallClockReportsArriveByThemselves) {
    // Equal bounds leave the seed no room, so the load takes 0.05 s of real time.
    settings.minLoadSeconds = settings.maxLoadSeconds = 0.05;
    settings.advertSeconds = 0.05;
    start(AdClock::Real);
    auto advert = watched("a");
    advert->load({});
    // One deadline covers both waits, so a missing report ends in a failed check instead of a
    // hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!advert->isLoaded() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(advert->isLoaded());
    advert->show();
    // Waits for two lines, the reward and the close. Nothing calls advance here, so the loop
    // drains the queue itself.
    while (journal.size() < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        queue.drain();
    }
    EXPECT_EQ(journal, (Strings{"a reward", "a closed"}));
    EXPECT_TRUE(offMainThread);
}

// A replay hands the SDK the steps a recorded run took: the same reports come in the same order,
// and a load ends as the recording says, whatever the seed would have drawn.
TEST_F(AdSdkTest, RecordedAnswersReplayTheRunAndOverrideTheNetwork) {
    start();
    // Switched on before the load starts, so that the load's answer is kept too.
    sdk->keepAnswers();
    auto recorded = watched("a");
    recorded->load({});
    run(2.1);
    recorded->show();
    advance(0.5);
    ASSERT_TRUE(sdk->closeShown());
    advance(0.05);
    const std::vector<adsdk::AdAnswer> answers = sdk->takeAnswers();
    const Strings played = journal;
    ASSERT_EQ(played, (Strings{"a closed"}));
    ASSERT_EQ(answers.size(), 2u) << "the load and the viewer's close; the countdown never ended";
    // Steps are numbered from 0 and the load is the first; replay uses the number to find the
    // waiting step.
    EXPECT_EQ(answers[0], (adsdk::AdAnswer{0, "load", "filled"}));
    EXPECT_EQ(answers[1].what, "viewer");
    EXPECT_EQ(answers[1].result, "close");

    // Nothing happens by time alone on a replayed clock; the answers drive it.
    journal.clear();
    start(adsdk::AdClock::Replayed);
    auto replayed = watched("a");
    replayed->load({});
    advance(30.0);
    EXPECT_FALSE(replayed->isLoaded());
    EXPECT_EQ(sdk->replay({answers[0]}), "");
    EXPECT_TRUE(replayed->isLoaded());
    replayed->show();
    ASSERT_TRUE(sdk->closeShown());
    EXPECT_EQ(sdk->replay({answers[1]}), "");
    // The fill was visible straight after replay, but the close handler's line still waits in the
    // queue.
    queue.drain();
    EXPECT_EQ(journal, played);

    // The recording's result wins over the network's draw.
    journal.clear();
    start(adsdk::AdClock::Replayed);
    auto refused = watched("b");
    refused->load({});
    // The fixture's fill rate of 1.0 would have filled this load, so the failure can only come
    // from the answer.
    EXPECT_EQ(sdk->replay({{0, "load", "no fill"}}), "");
    queue.drain();
    EXPECT_EQ(journal, (Strings{"b failed:nofill"}));
}

TEST_F(AdSdkTest, AReplayedAnswerTheSdkIsNotWaitingForIsNamed) {
    start(adsdk::AdClock::Replayed);
    auto advert = watched("a");
    advert->load({});
    // Number and kind must both match: no step 7 has begun, and step 0 is a load, not a countdown.
    const struct {
        adsdk::AdAnswer answer;
        std::string problem;
    } cases[] = {
        {{7, "load", "filled"}, "no step 7 (load)"},
        {{0, "countdown", ""}, "no step 0 (countdown)"},
    };
    for (const auto& c : cases) {
        const std::string problem = sdk->replay({c.answer});
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
    EXPECT_FALSE(advert->isLoaded()) << "a wrong answer takes no step";
    // The pending load outlasts both wrong answers, so the right one still completes it.
    EXPECT_EQ(sdk->replay({{0, "load", "filled"}}), "");
    EXPECT_TRUE(advert->isLoaded());
}
