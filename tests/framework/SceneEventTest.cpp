/*
 * Plays scripted sequences and tests the triggers that start them, first on objects built in code
 * and then on scene files. A test fills the steps, calls Play and steps the world: steps that need
 * no waiting run inside Play itself, while waits, awaited moves and dialogue lines hold the
 * sequence over later frames. The event variables and the freeze flag are static, so the first
 * fixture resets them before and after each test. The trigger tests reuse that fixture with a
 * sequence of their own, and the file tests check what loading accepts and refuses.
 */
#include "platform/framework/SceneEvent.h"
#include "behaviours/AnimateText.h"
#include "behaviours/MovingLookingEvent.h"
#include "platform/core/World.h"
#include "platform/framework/EventTrigger.h"
#include "platform/framework/GlobalConditions.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Text.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::EventStep;
using engine::GlobalConditions;
using engine::Vec3;

// Sets only the action and its two objects; the other fields keep their defaults until a test
// changes them.
EventStep step(const std::string& action, engine::GameObject* target = nullptr,
               engine::GameObject* destination = nullptr) {
    EventStep s;
    s.action = action;
    s.target = target;
    s.destination = destination;
    return s;
}

// A sequence on "Event" with a dialogue box holding the text lines are typed into.
class SceneEventTest : public ::testing::Test {
protected:
    // The box starts hidden so that a dialogue step can be seen to show it. Line and speaker are
    // its children and are hidden with it.
    SceneEventTest() {
        GlobalConditions::eventVar.fill(0);
        GlobalConditions::freezeAll = false;
        engine::World& w = hw.world();
        box = &w.createObject("DialogueBox");
        box->SetActive(false);
        line = &w.createObject("Line", &box->transform()).AddComponent<engine::Text>();
        speaker = &w.createObject("Speaker", &box->transform()).AddComponent<engine::Text>();
        event = &w.createObject("Event").AddComponent<engine::SceneEvent>();
        event->dialogueBox = box;
        event->dialogueText = line;
        event->speakerText = speaker;
    }
    // The statics outlive the world, so what a test leaves frozen or set would otherwise leak into
    // the next one.
    ~SceneEventTest() override {
        GlobalConditions::eventVar.fill(0);
        GlobalConditions::freezeAll = false;
    }
    engine::GameObject& thing(const std::string& name, const Vec3& at = Vec3(0.0f)) {
        engine::GameObject& o = hw.world().createObject(name);
        o.transform().localPosition = at;
        return o;
    }
    EventStep dialogue(const std::string& who, const std::string& text) {
        EventStep s = step("Dialogue");
        s.speaker = who;
        s.text = text;
        return s;
    }
    // Null until a dialogue step has run, since nothing in the fixture adds the typer.
    AnimateText* typer() const { return line->gameObject().GetComponent<AnimateText>(); }

    test::HeadlessWorld hw;
    engine::GameObject* box = nullptr;
    engine::Text* line = nullptr;
    engine::Text* speaker = nullptr;
    engine::SceneEvent* event = nullptr;
};

TEST_F(SceneEventTest, StepsThatDoNotWaitRunAtOnceInOrderAndEndStopsTheRest) {
    engine::GameObject& gate = thing("Gate");
    engine::GameObject& wave = thing("Wave");
    wave.SetActive(false);
    EventStep set = step("SetVariable");
    set.eventId = 4;
    set.value = 7;
    EventStep freeze = step("Freeze");
    freeze.value = 1;
    // The gate is named on both sides of End: the first step switches it off, and the last would
    // switch it on again if it were reached.
    event->steps = {step("Deactivate", &gate), step("Activate", &wave), set, freeze, step("End"),
                    step("Activate", &gate)};
    // The checks that follow come before any frame, which proves that all these steps ran within
    // the call.
    event->Play();
    EXPECT_FALSE(gate.activeSelf());
    EXPECT_TRUE(wave.activeSelf());
    EXPECT_EQ(GlobalConditions::eventVar[4], 7);
    EXPECT_TRUE(GlobalConditions::freezeAll);
    EXPECT_FALSE(event->running()) << "End ends the sequence";
    hw.step(3);
    EXPECT_FALSE(gate.activeSelf()) << "nothing after End runs";
}

TEST_F(SceneEventTest, AWaitStepWaitsGameTime) {
    engine::GameObject& flag = thing("Flag");
    EventStep wait = step("Wait");
    wait.seconds = 0.5f;
    event->steps = {wait, step("Deactivate", &flag)};
    event->Play();
    // 0.45 seconds fall just short of the half second, and the further 0.1 brings the total to
    // 0.55, just past it.
    hw.stepSeconds(0.45);
    EXPECT_TRUE(flag.activeSelf());
    EXPECT_EQ(event->currentStep(), 0);
    hw.stepSeconds(0.1);
    EXPECT_FALSE(flag.activeSelf());
    EXPECT_FALSE(event->running());
}

TEST_F(SceneEventTest, ADialogueShowsItsPartsTypesTheLineAndGoesOnOnceFinished) {
    engine::GameObject& after = thing("After");
    event->steps = {dialogue("Guide", "Hi!"), step("Deactivate", &after)};
    event->Play();
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(speaker->text, "Guide");
    ASSERT_NE(typer(), nullptr) << "the step adds the typer to the text's object";
    EXPECT_EQ(typer()->source.get(), event);
    // Twenty frames are more than three letters need, so if the sequence went on by itself after
    // typing, it would show here.
    hw.step(20);
    EXPECT_EQ(line->text, "Hi!");
    EXPECT_TRUE(after.activeSelf()) << "a typed line still waits for the player";
    // Either \"e\" or \"return\" finishes a typed line; the next test uses the other key.
    hw.input().tapKey("e");
    hw.step();
    EXPECT_FALSE(box->activeSelf()) << "finishing the line hides the dialogue";
    EXPECT_FALSE(after.activeSelf());
    EXPECT_FALSE(event->running());
}

TEST_F(SceneEventTest, TwoDialogueStepsReuseOneTyper) {
    event->steps = {dialogue("A", "One"), dialogue("B", "Two")};
    event->Play();
    // Twelve frames are enough for a three letter line, as the check on \"Two\" at the end shows,
    // so the key comes when the line is complete.
    hw.step(12);
    hw.input().tapKey("return");
    hw.step();
    EXPECT_EQ(event->currentStep(), 1);
    EXPECT_TRUE(box->activeSelf()) << "the second line shows the dialogue again";
    EXPECT_EQ(speaker->text, "B");
    // A second typer would leave two components writing to the same text.
    EXPECT_EQ(line->gameObject().GetComponents<AnimateText>().size(), 1u);
    hw.step(12);
    EXPECT_EQ(line->text, "Two");
}

TEST_F(SceneEventTest, AMoveThatWaitsGoesOnWhenTheObjectArrivesAndTurnsItWhenAsked) {
    engine::GameObject& walker = thing("Walker");
    // The offset (3, 0, 4) makes the distance a round 5 units, the long side of a 3-4-5 triangle.
    engine::GameObject& spot = thing("Spot", Vec3(3.0f, 0.0f, 4.0f));
    engine::GameObject& after = thing("After");
    EventStep move = step("Move", &walker, &spot);
    move.speed = 10.0f;
    move.look = true;
    event->steps = {move, step("Deactivate", &after)};
    event->Play();
    hw.step(10); // 5 units at 10 per second take half a second
    EXPECT_TRUE(after.activeSelf());
    EXPECT_EQ(event->currentStep(), 0);
    // Forty frames in all are past the half second, so the walker has arrived and the next step
    // has run.
    hw.step(30);
    EXPECT_NEAR(glm::distance(walker.transform().position(), spot.transform().position()), 0.0f, 1e-3f);
    EXPECT_FALSE(after.activeSelf());
    // The walker should face along its path, (0.6, 0, 0.8). A dot product above 0.99 allows about
    // 8 degrees of error.
    EXPECT_GT(glm::dot(walker.transform().forward(), glm::normalize(Vec3(3, 0, 4))), 0.99f);
}

TEST_F(SceneEventTest, AMoveThatDoesNotWaitGoesOnAtOnce) {
    engine::GameObject& walker = thing("Walker");
    // The spot is 40 units off, so the move cannot be over by the time the next step runs.
    engine::GameObject& spot = thing("Spot", Vec3(0.0f, 0.0f, 40.0f));
    engine::GameObject& after = thing("After");
    EventStep move = step("Move", &walker, &spot);
    move.waitForArrival = false;
    event->steps = {move, step("Deactivate", &after)};
    event->Play();
    EXPECT_FALSE(after.activeSelf());
    hw.step(30);
    EXPECT_GT(walker.transform().position().z, 1.0f) << "the object moves on by itself";
}

TEST_F(SceneEventTest, AnInstantLookStopsASmoothTurnThatWouldUndoIt) {
    engine::GameObject& head = thing("Head");
    engine::GameObject& left = thing("Left", Vec3(-5, 0, 0));
    engine::GameObject& right = thing("Right", Vec3(5, 0, 0));
    // Both looks run within one Play: the slow turn to the left has only begun when the instant
    // look to the right replaces it.
    EventStep smooth = step("Look", &head, &left);
    smooth.speed = 0.5f;
    EventStep instant = step("Look", &head, &right);
    instant.smooth = false;
    event->steps = {smooth, instant};
    event->Play();
    EXPECT_NEAR(head.transform().forward().x, 1.0f, 1e-4f);
    // If the slow turn were still active, these frames would swing the head back towards the left
    // and x would fall below 1.
    hw.step(30);
    EXPECT_NEAR(head.transform().forward().x, 1.0f, 1e-4f);
}

TEST_F(SceneEventTest, ASpawnWithoutATemplateIsSkippedWithOneLogLine) {
    engine::GameObject& after = thing("After");
    event->steps = {step("Spawn"), step("Deactivate", &after)};
    // Counting from here leaves out lines logged earlier, so exactly one new line must come from
    // the skipped step.
    const std::size_t before = hw.world().log().lines().size();
    event->Play();
    EXPECT_FALSE(after.activeSelf()) << "the sequence goes on";
    EXPECT_EQ(hw.world().log().lines().size(), before + 1);
    EXPECT_NE(hw.world().log().lines().back().text.find("spawns nothing"), std::string::npos);
}

TEST_F(SceneEventTest, ASpawnPlacesACopyAtItsDestination) {
    engine::GameObject& model = thing("Crate");
    engine::GameObject& spot = thing("Spot", Vec3(2, 0, 9));
    event->steps = {step("Spawn", &model, &spot)};
    event->Play();
    hw.step();
    // The copy is found by its suffixed name, as the model itself stays in the world under the
    // plain one.
    engine::GameObject* copy = hw.world().Find("Crate (Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(copy->transform().position().z, 9.0f, 1e-5f);
}

TEST_F(SceneEventTest, AFreezingSequenceFreezesTheWorldUntilItEndsOrGoes) {
    // This is the sequence's own setting; playing it raises the global flag of the same name and
    // ending it lowers that flag again.
    event->freezeAll = true;
    EventStep wait = step("Wait");
    wait.seconds = 0.1f;
    event->steps = {wait};
    event->Play();
    EXPECT_TRUE(GlobalConditions::freezeAll);
    hw.stepSeconds(0.2);
    EXPECT_FALSE(GlobalConditions::freezeAll);

    // A finished sequence can be played again. This time it is cut off during its wait, and the
    // flag must drop at once, without a frame.
    event->Play();
    EXPECT_TRUE(GlobalConditions::freezeAll);
    event->gameObject().SetActive(false);
    EXPECT_FALSE(GlobalConditions::freezeAll)
        << "a sequence switched off mid-way must not leave the world frozen";
}

TEST_F(SceneEventTest, TargetingThePlayerNamesTheMainPlayer) {
    // The fixture does not reset this static reference, so the test clears it first, to prove that
    // the step sets it, and again at the end.
    GlobalConditions::mainPlayer = nullptr;
    engine::GameObject& bull = thing("Bull");
    bull.tag = "Player";
    // The action hardly matters here: being the target and carrying the \"Player\" tag is what
    // makes it the main player.
    event->steps = {step("Activate", &bull)};
    event->Play();
    EXPECT_EQ(GlobalConditions::mainPlayer.get(), &bull);
    GlobalConditions::mainPlayer = nullptr;
}

// --- what starts a sequence ----------------------------------------------------------------------

class EventTriggerTest : public SceneEventTest {
protected:
    // A trigger with a long-waiting sequence of its own, on a new object.
    engine::EventTrigger& trigger(const std::string& startOn) {
        engine::GameObject& o = hw.world().createObject("Trigger");
        // The shared pointer now names the new sequence, so the tests read this one while the base
        // fixture's sequence stays unused.
        event = &o.AddComponent<engine::SceneEvent>();
        EventStep wait = step("Wait");
        // The wait is far longer than these tests run, so a started sequence still counts as
        // running when it is checked.
        wait.seconds = 100.0f;
        event->steps = {wait};
        auto& t = o.AddComponent<engine::EventTrigger>();
        t.startOn = startOn;
        return t;
    }
};

TEST_F(EventTriggerTest, StartsAtStartOnlyWhenSetToStartThere) {
    trigger("Start");
    // Adding the components starts nothing; the trigger acts in its first frame.
    EXPECT_FALSE(event->running());
    hw.step();
    EXPECT_TRUE(event->running());
}

TEST_F(EventTriggerTest, EnteringTheVolumeStartsItForTheTaggedObjectOnly) {
    trigger("Enter");
    auto& volume = event->gameObject().AddComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    // The box reaches from -1 to 1 about the origin. The visitors begin 10 units away, so moving
    // them to the origin is a true entry.
    volume.size = Vec3(2.0f);
    engine::GameObject& stranger = thing("Stranger", Vec3(10, 0, 0));
    stranger.AddComponent<engine::SphereCollider>();
    stranger.AddComponent<engine::Rigidbody>().isKinematic = true;
    // This frame runs with the object outside, before it is moved into the volume.
    hw.step();
    stranger.transform().setPosition(Vec3(0.0f));
    hw.step(3);
    EXPECT_FALSE(event->running()) << "only the trigger tag starts it";
    engine::GameObject& bull = thing("Bull", Vec3(10, 0, 0));
    // Apart from its name, this tag is the only difference from the stranger.
    bull.tag = "Player";
    bull.AddComponent<engine::SphereCollider>();
    bull.AddComponent<engine::Rigidbody>().isKinematic = true;
    hw.step();
    bull.transform().setPosition(Vec3(0.0f));
    hw.step(3);
    EXPECT_TRUE(event->running());
}

// One set of conditions under which the key is pressed. The last flag says whether the key itself
// starts the sequence, so a case that is already running expects false there yet still ends up
// running.
struct KeyCase {
    const char* name;
    const char* startOn;
    bool frozen;
    float timeScale;
    bool alreadyRunning;
    bool starts;
};

TEST_F(EventTriggerTest, TheKeyStartsItOnlyWhenEverythingAllows) {
    const KeyCase cases[] = {
        {"a key trigger", "Key", false, 1.0f, false, true},
        {"an entry trigger", "Enter", false, 1.0f, false, false},
        {"a start trigger, already started", "Start", false, 1.0f, false, false},
        {"the world frozen", "Key", true, 1.0f, false, false},
        {"the game paused", "Key", false, 0.0f, false, false},
        {"slow motion", "Key", false, 0.25f, false, true},
        {"already running", "Key", false, 1.0f, true, false},
    };
    for (const KeyCase& c : cases) {
        engine::EventTrigger& t = trigger(c.startOn);
        // The frame lets the trigger's own start happen first, so the \"Start\" case begins its
        // sequence here and not through the key.
        hw.step();
        if (event->running()) { // the start trigger did its part; switched off and on, the sequence ends
            event->gameObject().SetActive(false);
            event->gameObject().SetActive(true);
        }
        if (c.alreadyRunning) {
            event->Play();
            // Half a second of the wait has passed before the key is pressed, which later tells a
            // running sequence from a restarted one.
            hw.stepSeconds(0.5);
        }
        // The conditions are set only now, because a frozen or paused world would have kept the
        // half second above from passing.
        GlobalConditions::freezeAll = c.frozen;
        hw.world().time().timeScale = c.timeScale;
        hw.step();
        t.ActivateByKey();
        EXPECT_EQ(event->running(), c.starts || c.alreadyRunning) << c.name;
        if (c.alreadyRunning) {
            // Not started over: the first step's wait has run on.
            EventStep& wait = event->steps[0];
            // The limit is shortened while the step is running and still takes effect. About 0.6
            // seconds have passed after the next 0.1, beyond 0.55; a sequence restarted by the key
            // would have only about 0.1 behind it and would still be waiting.
            wait.seconds = 0.55f;
            hw.stepSeconds(0.1);
            EXPECT_FALSE(event->running()) << c.name;
        }
        // Freeze and time scale belong to the whole world, so they are restored before the next
        // case uses it.
        GlobalConditions::freezeAll = false;
        hw.world().time().timeScale = 1.0f;
        hw.world().Destroy(t.gameObject());
        // A frame passes so that the destroyed trigger is gone before another of the same name is
        // made.
        hw.step();
    }
}

TEST_F(EventTriggerTest, OnceStartsItAtMostOnce) {
    auto& t = trigger("Key");
    t.once = true;
    // The short wait is over within the 0.2 seconds, so the second key press is refused because of
    // once and not because the sequence is still running.
    event->steps[0].seconds = 0.05f;
    t.ActivateByKey();
    hw.stepSeconds(0.2);
    ASSERT_FALSE(event->running());
    t.ActivateByKey();
    EXPECT_FALSE(event->running());
}

// --- scene files ---------------------------------------------------------------------------------

class SceneEventFileTest : public ::testing::Test {
protected:
    // The folder is declared before the world because the world is built on its path.
    SceneEventFileTest() : hw(content.path()) {}
    // Puts the given components on a nested object, \"Show/Event\", so that messages must give a
    // full path. \"Spot\" and \"Text\" are there for the components to refer to with \"@\".
    std::vector<std::string> problemsOf(const std::string& components) {
        return hw.problemsLoading(
            content, "Broken",
            R"({"objects": [{"name": "Spot"}, {"name": "Text", "components": [{"type": "Text"}]},
                                     {"name": "Show", "children": [{"name": "Event", "components": [)" +
                components + "]}]}]}");
    }
    test::TempDir content;
    test::HeadlessWorld hw;
};

// A component list with one mistake, the path of the field the message must name, and a fragment
// of its wording.
struct BadSequence {
    const char* name;
    const char* components;
    const char* field;
    const char* says;
};

TEST_F(SceneEventFileTest, ABrokenSequenceIsRefusedNamingTheStepAndField) {
    // Steps are counted from 0, so the second step's bad action is reported at index 1. The id 20
    // is the first one past the allowed range.
    const BadSequence cases[] = {
        {"unknown action", R"({"type": "SceneEvent", "steps": [{"action": "Wait"}, {"action": "Dance"}]})",
         "SceneEvent.steps[1].action", "\"Dance\" is not a step"},
        {"move without target",
         R"({"type": "SceneEvent", "steps": [{"action": "Move", "destination": "@Spot"}]})",
         "SceneEvent.steps[0].target", "needs a target"},
        {"move without destination",
         R"({"type": "SceneEvent", "steps": [{"action": "Move", "target": "@Spot"}]})",
         "SceneEvent.steps[0].destination", "needs a destination"},
        {"dialogue without text",
         R"({"type": "SceneEvent", "steps": [{"action": "Dialogue", "text": "Hi"}]})",
         "SceneEvent.dialogueText", "needs the text"},
        {"variable out of range",
         R"({"type": "SceneEvent", "steps": [{"action": "SetVariable", "eventId": 20}]})",
         "SceneEvent.steps[0].eventId", "0..19"},
        {"negative wait", R"({"type": "SceneEvent", "steps": [{"action": "Wait", "seconds": -1}]})",
         "SceneEvent.steps[0].seconds", "negative"},
        {"unknown start", R"({"type": "SceneEvent"}, {"type": "EventTrigger", "startOn": "Touch"})",
         "EventTrigger.startOn", "\"Touch\""},
        {"trigger without sequence", R"({"type": "EventTrigger", "startOn": "Start"})",
         "EventTrigger.sceneEvent", "names no scripted event"},
    };
    for (const BadSequence& c : cases) {
        // Each case writes and loads the scene anew under the same name, so the problems belong to
        // that case alone.
        const auto problems = problemsOf(c.components);
        test::expectOneProblemNaming(problems, "Broken.json", {"object \"Show/Event\"", c.field, c.says});
    }
}

TEST_F(SceneEventFileTest, ASoundSequenceLoadsWithItsSteps) {
    // The counterpart of the refused cases: 19 is the highest id allowed, and the move refers to
    // the very object that carries the sequence.
    const auto problems = problemsOf(
        R"({"type": "SceneEvent", "dialogueText": "@Text", "steps": [
              {"action": "Dialogue", "speaker": "Guide", "text": "Hola"},
              {"action": "Move", "target": "@Show/Event", "destination": "@Spot", "speed": 2},
              {"action": "SetVariable", "eventId": 19, "value": 3}, {"action": "End"}]},
           {"type": "EventTrigger", "startOn": "Start"})");
    // The message is built only when the check fails, so the first problem is never read from an
    // empty list.
    ASSERT_TRUE(problems.empty()) << problems[0];
    auto* e = hw.world().findByPath("Show/Event")->GetComponent<engine::SceneEvent>();
    // This check stops the test on a wrong count, which protects the indexing below.
    ASSERT_EQ(e->steps.size(), 4u);
    EXPECT_EQ(e->steps[1].speed, 2.0f);
    // The \"@\" name must have become a reference to the loaded object itself.
    EXPECT_EQ(e->steps[1].destination.get(), hw.world().findByPath("Spot"));
}

}
