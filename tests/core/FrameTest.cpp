/*
 * Pins down the order in which a frame calls component hooks, systems, delayed calls and routines,
 * and how time drives them. Recorders and a journalling system append to one shared journal, which
 * the tests empty with takeJournal() and compare with an expected list. Calling it before a step
 * therefore discards setup entries such as Awake and OnEnable. Frames last 1/60 s while fixed
 * steps last 0.02 s, so some frames contain no fixed step.
 */
#include "tests/core/WorldFixture.h"

#include "platform/core/System.h"
#include "platform/core/World.h"

using Strings = std::vector<std::string>;

namespace {
// Whether a given frame holds a FixedUpdate depends on the accumulated time, so tests about other
// hooks strip those entries to keep their lists stable.
Strings withoutFixed(Strings entries) {
    std::erase_if(entries, [](const std::string& e) { return e.ends_with(".FixedUpdate"); });
    return entries;
}
}

// Writes every system hook it receives to the recorders' journal, as "system.hook".
class JournalSystem final : public engine::System {
public:
    const char* name() const override { return "journal"; }
    void fixedStep(engine::World&, float) override { note("fixedStep"); }
    void sampleInput(engine::World&) override { note("sampleInput"); }
    void animate(engine::World&, float) override { note("animate"); }
    void render(engine::World&, float) override { note("render"); }
    void renderOverlay(engine::World&) override { note("renderOverlay"); }
    void endFrame(engine::World&) override { note("endFrame"); }

private:
    // Using the recorders' own journal puts system and component entries in one sequence, which is
    // what makes their relative order testable.
    static void note(const char* hook) { Recorder::journal().push_back(std::string("system.") + hook); }
};

TEST_F(WorldTest, HooksRunInTheFrameOrder) {
    hw.world().addSystem(std::make_unique<JournalSystem>());
    // Labels are set after Awake/OnEnable ran inside AddComponent, so those two show unlabelled.
    recorder("a");
    Recorder& b = recorder("b");
    EXPECT_EQ(takeJournal(), (Strings{".Awake", ".OnEnable", ".Awake", ".OnEnable"}));

    hw.step(); // 1/60 s: not yet a whole fixed step
    EXPECT_EQ(takeJournal(), (Strings{"a.Start", "b.Start", "system.sampleInput", "a.Update", "b.Update",
                                      "system.animate", "a.LateUpdate", "b.LateUpdate", "system.render",
                                      "a.OnGUI", "b.OnGUI", "system.renderOverlay", "system.endFrame"}));
    // Destruction is deferred: b gets no further FixedUpdate or Update, but its OnDisable and
    // OnDestroy run late in the next frame, after the overlay and before the systems' endFrame.
    hw.world().Destroy(b.gameObject());
    hw.step(); // 2/60 s: one fixed step of 0.02 s is due
    EXPECT_EQ(takeJournal(),
              (Strings{"a.FixedUpdate", "system.fixedStep", "system.sampleInput", "a.Update",
                       "system.animate", "a.LateUpdate", "system.render", "a.OnGUI", "system.renderOverlay",
                       "b.OnDisable", "b.OnDestroy", "system.endFrame"}));
}

TEST_F(WorldTest, FixedStepsFollowAccumulatedTime) {
    Recorder& a = recorder("a");
    (void)a;
    takeJournal();
    hw.stepSeconds(1.0);
    // Sixty frames of 1/60 s hold fifty fixed steps, so the count must follow time and not the
    // number of frames.
    const auto fixed = std::count(journal().begin(), journal().end(), "a.FixedUpdate");
    EXPECT_EQ(fixed, 50); // 1 s / 0.02 s
}

TEST_F(WorldTest, ObjectActivatedMidFrameStartsBeforeItsFirstUpdate) {
    Recorder& a = recorder("a");
    Recorder& b = recorder("b");
    // b is switched off before any frame has run, so its Start is still owed when a activates it.
    b.gameObject().SetActive(false);
    a.other = &b.gameObject();
    a.activateOtherOnUpdate = true;
    hw.step();
    const Strings firstFrame = takeJournal();
    // Frame 1: b wakes during a's Update but gets neither Start nor Update in that frame.
    EXPECT_EQ(std::count(firstFrame.begin(), firstFrame.end(), "b.Update"), 0);
    EXPECT_EQ(std::count(firstFrame.begin(), firstFrame.end(), "b.Start"), 0);
    a.activateOtherOnUpdate = false;
    hw.step();
    const Strings second = takeJournal();
    // Gives the index of an entry, or the size of the list when it is missing. The assertion below
    // rules out the missing case first, so that the order checks compare real positions.
    auto at = [&](const std::string& s) {
        return std::find(second.begin(), second.end(), s) - second.begin();
    };
    ASSERT_LT(at("b.Start"), static_cast<long>(second.size()));
    EXPECT_LT(at("b.Start"), at("a.Update"));
    EXPECT_LT(at("b.Start"), at("b.Update"));
}

TEST_F(WorldTest, LowerExecutionOrderRunsFirstWithinEachPhase) {
    // The late one is created first, so creation order alone would produce the opposite result.
    recorder("late");
    auto& early = hw.world().createObject("early").AddComponent<EarlyRecorder>();
    early.label = "early";
    takeJournal();
    hw.step();
    EXPECT_EQ(takeJournal(), (Strings{"early.Start", "late.Start", "early.Update", "late.Update",
                                      "early.LateUpdate", "late.LateUpdate", "early.OnGUI", "late.OnGUI"}));
}

TEST_F(WorldTest, DelayedCallsAndRoutinesRunAfterUpdateAtTheirTimes) {
    Recorder& a = recorder("a");
    a.Invoke("Tick", 0.5f);
    takeJournal();
    a.StartCoroutine("Steps"); // runs to its first wait at once
    EXPECT_EQ(takeJournal(), (Strings{"a.Steps@0"}));
    // 29 frames reach about 0.483 s, just short of the 0.5 s delay.
    hw.step(29);
    Strings early = takeJournal();
    EXPECT_EQ(std::count(early.begin(), early.end(), "a.Tick"), 0);
    hw.step(); // frame 30: game time reaches 0.5 s
    // Within the frame, the due call runs after Update and before the waiting routine, and both
    // come before LateUpdate.
    EXPECT_EQ(withoutFixed(takeJournal()),
              (Strings{"a.Update", "a.Tick", "a.Steps@30", "a.LateUpdate", "a.OnGUI"}));
    hw.step();
    EXPECT_EQ(withoutFixed(takeJournal()), (Strings{"a.Update", "a.Steps@31", "a.LateUpdate", "a.OnGUI"}));
}

TEST_F(WorldTest, DelayedCallsScheduledTwiceBothRun) {
    Recorder& a = recorder("a");
    a.Invoke("Hit", 0.1f);
    // A second request for the same method is queued beside the first and does not replace it.
    a.Invoke("Hit", 0.1f);
    hw.stepSeconds(0.2);
    EXPECT_EQ(a.hits, 2);
}

TEST_F(WorldTest, DelayedCallSurvivesDisablingButNotDestruction) {
    Recorder& a = recorder("a");
    Recorder& b = recorder("b");
    a.Invoke("Hit", 0.1f);
    b.Invoke("Hit", 0.1f);
    // a is only disabled, so its call still arrives. b's call is dropped with its object, and the
    // pending count of zero shows that it does not linger in the queue.
    a.setEnabled(false);
    hw.world().Destroy(b.gameObject());
    hw.stepSeconds(0.2);
    EXPECT_EQ(a.hits, 1);
    EXPECT_EQ(hw.world().scheduler().pendingInvokes(), 0u);
}

TEST_F(WorldTest, TimeScaleSlowsGameTimeButNotRealTime) {
    Recorder& a = recorder("a");
    hw.world().time().timeScale = 0.5f;
    a.Invoke("Hit", 0.5f);
    // At half speed, 0.75 s of real time is 0.375 s of game time, so the 0.5 s delay has not
    // passed. After another 0.3 s, game time is 1.05 * 0.5 = 0.525 s and the call has run.
    hw.stepSeconds(0.75);
    EXPECT_EQ(a.hits, 0);
    hw.stepSeconds(0.3);
    EXPECT_EQ(a.hits, 1);
    EXPECT_NEAR(hw.world().time().time, 0.525, 0.01);
    EXPECT_NEAR(hw.world().time().unscaledTime, 1.05, 0.02);
}

TEST_F(WorldTest, RoutineDiesWithItsObject) {
    Recorder& a = recorder("a");
    a.StartCoroutine("Steps");
    hw.world().Destroy(a.gameObject());
    // The destruction completes in this frame, so the routine is gone once it ends. The second
    // stepped afterwards passes frame 30, where a surviving routine would have written its entry.
    hw.step();
    EXPECT_EQ(hw.world().scheduler().liveRoutines(), 0u);
    hw.stepSeconds(1.0);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "a.Steps@30"), 0);
}

TEST_F(WorldTest, UnknownDelayedCallIsLoggedNotFatal) {
    Recorder& a = recorder("a");
    // A zero delay makes the call due in the very next frame. The unknown name is reported then,
    // and the frame carries on.
    a.Invoke("NoSuchMethod", 0.0f);
    hw.step();
    EXPECT_TRUE(hw.world().log().contains("Invoke: Recorder has no method \"NoSuchMethod\""));
}

TEST_F(WorldTest, EverySystemsCostIsReportedByName) {
    hw.step(2);
    std::vector<std::string> names;
    for (const auto& cost : hw.world().systemCosts()) {
        names.emplace_back(cost.name);
        EXPECT_GE(cost.milliseconds, 0.0);
    }
    for (const char* expected : {"input", "physics", "navigation", "animation"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
}

TEST_F(WorldTest, DisabledBeforeItsFirstFrameItStartsOnceWhenEnabledAgain) {
    Recorder& a = recorder("a");
    a.setEnabled(false);
    takeJournal();
    hw.step(2);
    EXPECT_TRUE(withoutFixed(takeJournal()).empty());
    // Ending enabled after several switches must still give a single Start. The journal is emptied
    // afterwards because the switches themselves leave OnEnable and OnDisable entries.
    a.setEnabled(true);
    a.setEnabled(false);
    a.setEnabled(true);
    takeJournal();
    hw.step(2);
    EXPECT_EQ(withoutFixed(takeJournal()), (Strings{"a.Start", "a.Update", "a.LateUpdate", "a.OnGUI",
                                                    "a.Update", "a.LateUpdate", "a.OnGUI"}));
}
