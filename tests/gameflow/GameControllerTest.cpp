/*
 * Steps the play scene frame by frame and checks the controller's countdown, its two outcomes,
 * pausing, and the panel buttons. A test sets the clock with `setCountdown`, hands over control
 * with `startPlay`, then reads HUD texts, panels and stored prefs after stepping the shared `hw`.
 * Order matters: the clock stands still until play begins, and a result panel opens about two and
 * a half seconds after its outcome is called, so tests step past that delay before looking. Where
 * outcomes are compared in a loop, the scene is loaded afresh for each case, because a decided
 * level stays decided.
 */
#include "tests/gameflow/PlaySceneFixture.h"

#include "gameflow/LevelManager.h"
#include "platform/audio/AudioSource.h"

#include <functional>
#include <limits>
#include <set>

namespace {

// Every text the countdown shows while it runs for `seconds`, without repeats in a row, and the
// number of frames each was shown.
struct Shown {
    // Runs parallel to `frames`: entry i of one belongs to entry i of the other, so `run` must
    // push to both together.
    std::vector<std::string> texts;
    std::vector<int> frames;
};

}

class CountdownTest : public PlaySceneTest {
protected:
    // Samples the timer after each step, so the first entry is what the first frame left on the
    // screen, not what stood there before. A text that comes back after another one gets a new
    // entry, which lets a test check order as well as presence.
    Shown run(double seconds) {
        Shown shown;
        // Sixty frames make a second. Adding 0.5 before the cast rounds to the nearest frame, so a
        // product that lands just under a whole number does not lose one: 31.0 seconds gives 1860
        // frames.
        const long frames = static_cast<long>(seconds * 60.0 + 0.5);
        for (long i = 0; i < frames; ++i) {
            hw.step();
            const std::string t = text("Hud/Timer");
            if (shown.texts.empty() || shown.texts.back() != t) {
                shown.texts.push_back(t);
                shown.frames.push_back(0);
            }
            ++shown.frames.back();
        }
        return shown;
    }
};

TEST_F(PlaySceneTest, StartShowsTheSavedScoreAndOpensTheStartPanelHalfASecondLater) {
    EXPECT_EQ(GameController::ins.get(), object("Controller").GetComponent<GameController>());
    EXPECT_EQ(text("Hud/MenuScore"), "0");
    EXPECT_EQ(text("Hud/Fail/Score"), "0");
    EXPECT_FALSE(active("Hud/Start"));
    // The two waits bracket the half second: still closed at 0.45, open by 0.55.
    hw.stepSeconds(0.45);
    EXPECT_FALSE(active("Hud/Start"));
    hw.stepSeconds(0.1);
    EXPECT_TRUE(active("Hud/Start"));
    EXPECT_FALSE(controller().Ui_C->enabled());
    EXPECT_FALSE(controller().isStartGame);
}

TEST_F(PlaySceneTest, ControlSwitchGivesAndTakesControl) {
    hw.stepSeconds(0.6);
    startPlay();
    EXPECT_FALSE(active("Hud/Start"));
    EXPECT_FALSE(active("SideCamera"));
    EXPECT_TRUE(controller().isStartGame);
    EXPECT_TRUE(controller().Ui_C->enabled());
    EXPECT_FALSE(controller().t_timer.isStopTime);
    controller().Func_SetControll(false);
    EXPECT_FALSE(controller().isStartGame);
    EXPECT_FALSE(controller().Ui_C->enabled());
    EXPECT_TRUE(controller().t_timer.isStopTime);
}

// The display drops the fraction, so 5.5 reads `00:05` after the first frame and turns to `00:00`
// about 4.5 seconds in, when less than one second is left. That is where the clock ends and logs
// `yes`. The fail panel follows two and a half seconds later, at about 7.0: after the first check
// at 5.0 and before the second at 7.5.
TEST_F(CountdownTest, FiveAndAHalfSecondsCountDownToZeroAndFail) {
    setCountdown(0, 5.5f);
    startPlay();
    const Shown shown = run(5.0);
    EXPECT_EQ(shown.texts, (std::vector<std::string>{"00:05", "00:04", "00:03", "00:02", "00:01", "00:00"}));
    EXPECT_TRUE(hw.world().log().contains("yes"));
    EXPECT_FALSE(active("Hud/Fail"));
    hw.stepSeconds(2.5);
    EXPECT_TRUE(active("Hud/Fail"));
    EXPECT_EQ(object("Fail").GetComponent<engine::AudioSource>()->playCount(), 1);
    EXPECT_FALSE(controller().isStartGame);
    EXPECT_FALSE(controller().Ui_C->enabled());
}

// With a minute in hand, the seconds run from 30 down to 1 in about 29 seconds; then the minute is
// taken and the seconds restart at 60. That frame reads `00:60`, and the next one, at 59.98, reads
// `00:59`. The run of 31 seconds leaves about two seconds beyond the rollover, enough to see both.
TEST_F(CountdownTest, MinuteRolloverShowsSixtyForOneFrameAndNeverOneMinuteFlat) {
    setCountdown(1, 30.0f);
    startPlay();
    const Shown shown = run(31.0);
    const auto at = [&](const std::string& t) {
        // A text that was never shown gives the size of the list, which is what the check for
        // `01:00` compares with.
        return std::find(shown.texts.begin(), shown.texts.end(), t) - shown.texts.begin();
    };
    ASSERT_EQ(shown.texts.front(), "01:29");
    EXPECT_LT(at("01:10"), at("01:09"));
    EXPECT_LT(at("01:09"), at("01:01"));
    EXPECT_EQ(at("01:00"), static_cast<long>(shown.texts.size())) << "01:00 is never shown";
    const long sixty = at("00:60");
    // Must stop the test here if `00:60` is missing, since the lines below index its neighbours.
    ASSERT_LT(sixty, static_cast<long>(shown.texts.size()));
    EXPECT_EQ(shown.texts[sixty - 1], "01:01");
    EXPECT_EQ(shown.frames[sixty], 1) << "00:60 stands for one frame only";
    EXPECT_EQ(shown.texts[sixty + 1], "00:59");
    EXPECT_FALSE(hw.world().log().contains("yes"));
}

// One second is the floor at which counting ends, so a clock that begins there never gets going:
// the text stays `--`, and the three minutes are not drawn on. The last wait is longer than the
// delay of the fail panel, so a failure started late in the loop would still show.
TEST_F(CountdownTest, StartingAtOrBelowOneSecondNeitherCountsNorFails) {
    for (float seconds : {1.0f, 0.5f, 0.0f}) {
        setCountdown(3, seconds);
        startPlay();
        const Shown shown = run(3.0);
        EXPECT_EQ(shown.texts, (std::vector<std::string>{"--"})) << seconds;
        EXPECT_EQ(controller().t_timer.myMinutes, 3);
    }
    hw.stepSeconds(3.0);
    EXPECT_FALSE(active("Hud/Fail"));
}

// The zero is a fixed prefix, not padding to two digits, so 12 minutes read `012`.
TEST_F(CountdownTest, MinutesGetExactlyOneLeadingZero) {
    setCountdown(12, 30.5f);
    startPlay();
    hw.step();
    EXPECT_EQ(text("Hud/Timer"), "012:30");
}

TEST_F(CountdownTest, CountdownWaitsUntilPlayBegins) {
    setCountdown(0, 5.5f);
    hw.stepSeconds(2.0);
    EXPECT_EQ(text("Hud/Timer"), "--");
    EXPECT_FLOAT_EQ(controller().t_timer.myTime, 5.5f);
}

TEST_F(CountdownTest, PauseStopsTheCountdownAndResumeGoesOnFromThere) {
    setCountdown(0, 20.5f);
    startPlay();
    hw.stepSeconds(2.0);
    controller().BtnPause(true);
    const float left = controller().t_timer.myTime;
    const std::string shown = text("Hud/Timer");
    EXPECT_TRUE(active("Hud/Pause"));
    EXPECT_FALSE(controller().isStartGame);
    hw.stepSeconds(5.0);
    EXPECT_FLOAT_EQ(controller().t_timer.myTime, left);
    EXPECT_EQ(text("Hud/Timer"), shown);
    controller().BtnPause(false);
    EXPECT_FALSE(active("Hud/Pause"));
    EXPECT_TRUE(controller().isStartGame);
    hw.stepSeconds(1.0);
    // The tolerance is a little over one frame (1/60 is about 0.017), so the clock may be a frame
    // off but must not have caught up on the five paused seconds.
    EXPECT_NEAR(controller().t_timer.myTime, left - 1.0f, 0.02f);
}

// The clock had 18 seconds to go, so `yes` could not appear in the five that follow; the unchanged
// text is what proves that it stopped at once.
TEST_F(CountdownTest, TheCountdownStopsAtTheFirstOutcome) {
    for (bool success : {true, false}) {
        hw.load("MainScene");
        hw.step();
        setCountdown(0, 20.5f);
        startPlay();
        hw.stepSeconds(2.0);
        const std::string shown = text("Hud/Timer");
        if (success)
            controller().Func_Success(true);
        else
            controller().Func_Fail(true);
        hw.stepSeconds(5.0);
        EXPECT_EQ(text("Hud/Timer"), shown) << success;
        EXPECT_FALSE(hw.world().log().contains("yes"));
    }
}

TEST_F(PlaySceneTest, SuccessAwardsTwoHundredPointsTwoAndAHalfSecondsLater) {
    controller().Func_Success(true);
    EXPECT_TRUE(controller().levelCompleted);
    hw.stepSeconds(2.45);
    EXPECT_FALSE(active("Hud/Success"));
    EXPECT_EQ(hw.prefs().GetInt("TotalScore"), 0);
    hw.stepSeconds(0.1);
    EXPECT_TRUE(active("Hud/Success"));
    EXPECT_EQ(hw.prefs().GetInt("TotalScore"), 200) << "a first success stores 200";
    EXPECT_EQ(text("Hud/Success/Score"), "200");
    EXPECT_EQ(text("Hud/MenuScore"), "200") << "the HUD shows the new total";
    EXPECT_EQ(text("Hud/Fail/Score"), "0") << "the fail panel keeps the value read at start";
    EXPECT_EQ(object("Win").GetComponent<engine::AudioSource>()->playCount(), 1);
    EXPECT_FALSE(controller().isStartGame);
}

// The award is 200, so `most - 200` just fits, `most - 199` would pass the limit by one, and
// `most` has no room at all; each must end at `most` instead of wrapping to a negative score. The
// score is stored after the scene has started, so the award has to add to the stored value, not to
// the one read at start.
TEST_F(PlaySceneTest, TheAwardStopsAtTheLargestScore) {
    struct Case {
        int saved, stored;
    };
    const int most = std::numeric_limits<int>::max();
    for (const Case c : {Case{most - 200, most}, Case{most - 199, most}, Case{most, most}}) {
        hw.load("MainScene");
        hw.step();
        hw.prefs().SetInt("TotalScore", c.saved);
        controller().Func_Success(true);
        hw.stepSeconds(2.6);
        EXPECT_EQ(hw.prefs().GetInt("TotalScore"), c.stored) << c.saved;
    }
}

// Two calls with true pay twice on top of the saved 50: 50 + 200 + 200 = 450.
TEST_F(PlaySceneTest, RepeatedSuccessesEachAwardTheirPoints) {
    hw.prefs().SetInt("TotalScore", 50);
    controller().Func_Success(true);
    controller().Func_Success(true);
    controller().Func_Success(false); // "no" does nothing
    controller().Func_Fail(false);
    hw.stepSeconds(3.0);
    EXPECT_EQ(hw.prefs().GetInt("TotalScore"), 450);
    EXPECT_TRUE(active("Hud/Success"));
}

// The first outcome of a level wins, whatever comes after it, and no pause or resume hands control
// back once the level is decided.
TEST_F(PlaySceneTest, TheFirstOutcomeWins) {
    enum Result { Won, Lost };
    using Step = std::function<void()>;
    struct Case {
        const char* name;
        // Called in order with no frame between them unless a step waits, so neighbours act within
        // the same frame.
        std::vector<Step> play;
        Result result;
    };
    const Step fail = [this] { controller().Func_Fail(true); };
    const Step succeed = [this] { controller().Func_Success(true); };
    const Step pause = [this] { controller().BtnPause(true); };
    const Step resume = [this] { controller().BtnPause(false); };
    // Copies `s` into the step, because the step runs after this lambda has returned.
    const auto wait = [this](double s) { return Step([this, s] { hw.stepSeconds(s); }); };
    const Case cases[] = {
        {"fail then success", {fail, wait(1.0), succeed}, Lost},
        {"fail, then success after the panel", {fail, wait(3.0), succeed}, Lost},
        {"success then fail", {succeed, wait(1.0), fail}, Won},
        {"both in one frame", {fail, succeed}, Lost},
        {"pause refused while pending",
         {fail, pause,
          [this] {
              EXPECT_FALSE(active("Hud/Pause"));
              EXPECT_TRUE(controller().isStartGame);
          }},
         Lost},
        {"outcome while paused, resume after the end",
         {pause, succeed, wait(3.0), [this] { EXPECT_FALSE(active("Hud/Pause")) << "result panels hide it"; },
          resume},
         Won},
        {"resume while pending", {pause, fail, resume}, Lost},
        {"resume after the end", {fail, wait(3.0), resume}, Lost},
    };
    for (const Case& c : cases) {
        hw.load("MainScene");
        hw.step();
        // Starting from zero makes 200 mean exactly one award. The clock of 30.5 seconds outlasts
        // the longest case, about six seconds, so the timer cannot add an outcome of its own.
        hw.prefs().SetInt("TotalScore", 0);
        setCountdown(0, 30.5f);
        startPlay();
        for (const Step& step : c.play)
            step();
        hw.stepSeconds(3.0);
        EXPECT_EQ(active("Hud/Success"), c.result == Won) << c.name;
        EXPECT_EQ(active("Hud/Fail"), c.result == Lost) << c.name;
        EXPECT_EQ(hw.prefs().GetInt("TotalScore"), c.result == Won ? 200 : 0) << c.name;
        EXPECT_FALSE(active("Hud/Pause")) << c.name;
        EXPECT_FALSE(controller().isStartGame) << c.name;
        EXPECT_FALSE(controller().Ui_C->enabled()) << c.name;
        EXPECT_TRUE(controller().t_timer.isStopTime) << c.name;
    }
}

TEST_F(CountdownTest, ATargetMetInTheFrameTheClockRunsOutWins) {
    // A mission whose target is met in the very frame the last second ends.
    engine::GameObject& level = hw.world().createObject("Level");
    auto& mission = level.AddComponent<LevelManager>();
    mission.isRunninMission = true;
    mission.totalrunning = 1;
    mission.myGame = GameController::ins;
    mission.GameInMinutes = 0;
    // One frame takes this to about 0.993, below the one second where the clock ends, so expiry
    // and the met target fall together.
    mission.secondsGame = 1.01f;
    hw.step();
    startPlay();
    controller()._runninCounter = 1;
    hw.step();
    EXPECT_FALSE(hw.world().log().contains("yes"));
    hw.stepSeconds(3.0);
    EXPECT_TRUE(active("Hud/Success"));
    EXPECT_FALSE(active("Hud/Fail"));
}

TEST_F(PlaySceneTest, RestartStartsAFreshPlayWithTheSceneValues) {
    controller()._runninCounter = 4;
    controller()._bullCounter = 2;
    controller().levelCompleted = true;
    // A `Ref` turns false once its object is destroyed, so it can still be asked after the scene
    // is gone, where a plain pointer would dangle.
    engine::Ref<GameController> before = GameController::ins;
    controller().BtnRestart();
    hw.step(2);
    EXPECT_FALSE(before) << "the old controller went with its scene";
    ASSERT_TRUE(GameController::ins);
    EXPECT_EQ(controller()._runninCounter, 0);
    EXPECT_EQ(controller()._bullCounter, 0);
    EXPECT_FALSE(controller().levelCompleted);
}

TEST_F(PlaySceneTest, PanelButtonsLeadToTheirScenes) {
    struct Case {
        void (GameController::*press)();
        const char* scene;
    };
    for (const Case c :
         {Case{&GameController::BtnRestart, "MainScene"}, Case{&GameController::BtnHome, "MainMenu"},
          Case{&GameController::BtnShop, "ShopScene"}, Case{&GameController::BtnNext, "MainScene"}}) {
        // The press before this one may have left another scene loaded, so each case needs the
        // play scene and its controller again.
        hw.load("MainScene");
        hw.step();
        (controller().*c.press)();
        hw.step();
        EXPECT_EQ(hw.world().sceneName(), c.scene);
    }
}

TEST_F(PlaySceneTest, HomeDestroysTheMusicObjectWhenThereIsOne) {
    engine::GameObject& music = hw.world().createObject("Music Game");
    // An object marked this way outlives a scene change, so the cleared `handle` below shows that
    // going home destroyed it on purpose.
    hw.world().DontDestroyOnLoad(music);
    engine::Ref<engine::GameObject> handle = &music;
    controller().BtnHome();
    hw.step(2);
    EXPECT_FALSE(handle);
    EXPECT_EQ(hw.world().sceneName(), "MainMenu");
    // Without one, home just goes home.
    hw.load("MainScene");
    hw.step();
    controller().BtnHome();
    hw.step();
    EXPECT_EQ(hw.world().sceneName(), "MainMenu");
}
