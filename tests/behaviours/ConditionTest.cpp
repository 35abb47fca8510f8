/*
 * Checks a condition component that compares one slot of a static array of event variables with a
 * threshold and, when it passes, acts on a target object and may make a named call on it. The
 * fixture supplies the target with a component that counts those calls, and builds conditions
 * whose flags decide whether they check once or every frame and whether they remove themselves
 * after passing. Since the array is static, the fixture clears it before and after each test. The
 * last test feeds scene files to the loader instead, to check which field values it accepts.
 */
#include "behaviours/GlobalConditionC.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>

namespace {

// Counts the named calls it receives.
class CallCounter final : public engine::Component {
    COMPONENT(CallCounter)

public:
    int calls = 0;
    void Ping() { ++calls; }
};

const engine::TypeInfo& CallCounter::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<CallCounter>().METHOD(Ping).build();
    return info;
}

class ConditionTest : public ::testing::Test {
protected:
    ConditionTest() {
        GlobalConditionC::eventVar.fill(0);
        // The type is registered with this world because the test defines it itself, outside the
        // behaviours being tested.
        hw.world().types().add<CallCounter>();
        target = &hw.world().createObject("Target");
        counter = &target->AddComponent<CallCounter>();
    }
    ~ConditionTest() override { GlobalConditionC::eventVar.fill(0); }

    // Builds a condition that has not run yet: its first check comes with the next frame, so a
    // test can still change the returned component. It watches slot 3 and passes from the value 2
    // upward.
    GlobalConditionC& condition(EvAction action, bool keepUpdate, bool destroyWhenPass) {
        auto& c = hw.world().createObject("Condition").AddComponent<GlobalConditionC>();
        c.eventId = 3;
        c.conditionValue = 2;
        c.targetObject = target;
        c.eventAction = action;
        c.keepUpdate = keepUpdate;
        c.destroyWhenPass = destroyWhenPass;
        return c;
    }
    int clones() {
        int n = 0;
        for (engine::GameObject* o : hw.world().allObjects())
            n += o->name == "Target (Clone)" && !o->destroyQueued();
        return n;
    }

    test::HeadlessWorld hw;
    engine::GameObject* target = nullptr;
    CallCounter* counter = nullptr;
};

// One row of flags and variable values, with the result expected after five frames.
struct ConditionCase {
    const char* name;
    bool keepUpdate;
    bool destroyWhenPass;
    int valueAtStart; // eventVar[3] when the condition first runs; the threshold is 2
    int valueLater;   // from the third frame on
    int copies;       // after five frames
    bool remains;     // the condition's own object after five frames
};

TEST_F(ConditionTest, SpawnsAsTheTableOfFlagsSays) {
    // The first row reaches 5 in frame 3 but was checked only at the start, so it makes no copy
    // and its object remains. In the last row the value passes from frame 3 on, which gives copies
    // in frames 3, 4 and 5.
    const ConditionCase cases[] = {
        {"below, checked once", false, true, 1, 5, 0, true},
        {"equal passes at start", false, true, 2, 2, 1, false},
        {"above at start", false, true, 9, 9, 1, false},
        {"below, then kept checking", true, true, 0, 2, 1, false},
        {"kept checking, never there", true, true, 1, 1, 0, true},
        // Frames 1..5 all pass: the start check and the frame-1 update make two in the first frame.
        {"every frame while it holds", true, false, 2, 2, 6, true},
        {"every frame once it holds", true, false, 0, 3, 3, true},
    };
    for (const ConditionCase& c : cases) {
        GlobalConditionC::eventVar[3] = c.valueAtStart;
        // The reference turns false once its object is destroyed, which is how the row learns
        // whether the condition removed itself.
        engine::Ref<engine::GameObject> self =
            &condition(EvAction::Spawn, c.keepUpdate, c.destroyWhenPass).gameObject();
        for (int frame = 1; frame <= 5; ++frame) {
            // The change is made before the step, so frame 3 is the first to see the new value.
            if (frame == 3) GlobalConditionC::eventVar[3] = c.valueLater;
            hw.step();
        }
        EXPECT_EQ(clones(), c.copies) << c.name;
        EXPECT_EQ(static_cast<bool>(self), c.remains) << c.name;
        // Clears away the copies and any remaining condition so that the next row counts from
        // zero. The target stays, as later rows copy it again.
        for (engine::GameObject* o : hw.world().allObjects())
            if (o->name != "Target") hw.world().Destroy(*o);
        hw.step();
    }
}

TEST_F(ConditionTest, EachActionDoesItsPartWithTheNamedCall) {
    GlobalConditionC::eventVar[3] = 2;

    target->SetActive(false);
    // Each condition checks once and removes itself on passing, so it adds no calls in the frames
    // of the later ones.
    condition(EvAction::Enable, false, true).sendMsgTo = "Ping";
    hw.step();
    EXPECT_TRUE(target->activeSelf());
    EXPECT_EQ(counter->calls, 1);

    condition(EvAction::None, false, true).sendMsgTo = "Ping";
    hw.step();
    EXPECT_EQ(counter->calls, 2);

    counter->calls = 0; // the copy starts with the template's count
    condition(EvAction::Spawn, false, true).sendMsgTo = "Ping";
    hw.step();
    EXPECT_EQ(counter->calls, 0) << "the call goes to the copy";
    engine::GameObject* copy = hw.world().Find("Target (Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<CallCounter>()->calls, 1);

    // Deleting comes last because the earlier actions need the target; the reference shows
    // afterwards that it is gone.
    engine::Ref<engine::GameObject> doomed = target;
    condition(EvAction::Delete, false, true);
    hw.step();
    EXPECT_FALSE(doomed);
}

TEST_F(ConditionTest, ACopyAppearsAtTheConditionsPlace) {
    GlobalConditionC::eventVar[3] = 2;
    GlobalConditionC& c = condition(EvAction::Spawn, false, true);
    // Set after the component was added but before its first frame, so the copy must take the
    // place the condition has when it passes.
    c.transform().localPosition = {4.0f, 0.0f, -2.0f};
    hw.step();
    engine::GameObject* copy = hw.world().Find("Target (Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().position(), engine::Vec3(4.0f, 0.0f, -2.0f));
}

TEST_F(ConditionTest, MissingTargetsAreSkippedAndASpawnWithoutOneSaysSoOnce) {
    GlobalConditionC::eventVar[3] = 2;
    for (EvAction action : {EvAction::Enable, EvAction::Delete, EvAction::None})
        condition(action, false, true).targetObject = nullptr;
    hw.step();
    // Counted after the three other actions have run, so that only lines from the spawning
    // condition make up the difference. That one keeps checking for five frames, yet may add a
    // single line.
    const std::size_t before = hw.world().log().lines().size();
    condition(EvAction::Spawn, true, false).targetObject = nullptr;
    hw.step(5);
    EXPECT_EQ(hw.world().log().lines().size(), before + 1);
    EXPECT_NE(hw.world().log().lines().back().text.find("nothing to spawn"), std::string::npos);
}

TEST_F(ConditionTest, TheSharedStateOutlivesAScene) {
    test::TempDir content;
    test::HeadlessWorld other(content.path());
    content.write("scenes/A.json", R"({"objects": [{"name": "Thing"}]})");
    GlobalConditionC::eventVar[7] = 5;
    GlobalConditionC::freezeCam = true;
    other.load("A");
    // The scene is requested again from inside the running world, and the step gives the world a
    // frame to carry that out.
    other.world().LoadScene("A");
    other.step();
    EXPECT_EQ(GlobalConditionC::eventVar[7], 5);
    EXPECT_TRUE(GlobalConditionC::freezeCam);
    // Reset by hand, because the fixture clears only the event variables and this flag would carry
    // into other tests.
    GlobalConditionC::freezeCam = false;
}

TEST(ConditionFileTest, AnEventIdOutsideTheTwentyVariablesIsAFaultOfTheScene) {
    test::TempDir content;
    test::HeadlessWorld hw(content.path());
    // The values -1 and 20 lie just outside the range on either side; the accepted file below uses
    // its two ends, 0 and 19.
    for (const char* id : {"-1", "20", "400"}) {
        const auto problems = hw.problemsLoading(
            content, "Broken",
            std::string(
                R"({"objects": [{"name": "Gate", "components": [{"type": "GlobalConditionC", "eventId": )") +
                id + "}]}]}");
        test::expectOneProblemNaming(problems, "Broken.json",
                                     {"object \"Gate\"", "GlobalConditionC.eventId", "0..19"});
    }
    // The action may be given by name or by number, so "Enable" and 2 both load without a problem,
    // while an unknown name is reported.
    EXPECT_TRUE(hw.problemsLoading(content, "Fine", R"({"objects": [{"name": "Gate", "components": [
        {"type": "GlobalConditionC", "eventId": 19, "eventAction": "Enable"},
        {"type": "GlobalConditionC", "eventId": 0, "eventAction": 2}]}]})")
                    .empty());
    const auto problems =
        hw.problemsLoading(content, "Broken", R"({"objects": [{"name": "Gate", "components": [
        {"type": "GlobalConditionC", "eventAction": "Explode"}]}]})");
    test::expectOneProblemNaming(problems, "Broken.json", {"GlobalConditionC.eventAction", "\"Explode\""});
}

}
