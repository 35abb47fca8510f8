/*
 * Checks a typewriter effect that reveals a dialogue line character by character, stepping a
 * headless world with frames of fixed length so that the text after each frame can be predicted.
 * The base fixture puts the text and the typer on one object and runs a frame before the test body
 * starts a line. A second fixture lets a scene event start the lines, to check how a key press
 * passes through the typer back to the sequence that is waiting on it.
 */
#include "behaviours/AnimateText.h"
#include "platform/core/World.h"
#include "platform/framework/SceneEvent.h"
#include "platform/ui/Text.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>

namespace {

// A typer on a text, stepped at 0.05 s frames (the default delay).
class AnimateTextTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.05f;

    AnimateTextTest() {
        engine::GameObject& o = hw.world().createObject("Line");
        text = &o.AddComponent<engine::Text>();
        typer = &o.AddComponent<AnimateText>();
        hw.world().step(kFrame); // Start: it finds the text on its own object
    }
    // The text after each of `frames` frames.
    std::vector<std::string> shown(int frames) {
        std::vector<std::string> seen;
        for (int f = 0; f < frames; ++f) {
            hw.world().step(kFrame);
            seen.push_back(text->text);
        }
        return seen;
    }
    // The tap is queued before the step, because the frame that follows is the one that has to see
    // it.
    void press(const std::string& key) {
        hw.input().tapKey(key);
        hw.world().step(kFrame);
    }

    test::HeadlessWorld hw;
    engine::Text* text = nullptr;
    AnimateText* typer = nullptr;
};

TEST_F(AnimateTextTest, TypesOneCharacterEveryOtherFrameOnRealTimeAlsoWhenTheGameIsPaused) {
    // On scaled time a scale of 0.1 would need ten frames to gather one delay and a scale of 0
    // would never type, so one expected list for all three scales shows that the typer counts
    // unscaled time.
    for (float scale : {1.0f, 0.0f, 0.1f}) {
        hw.world().time().timeScale = scale;
        // The gathered wait survives from one line to the next, so it is cleared to give each pass
        // the same rhythm.
        typer->wait = 0.0f;
        typer->StartAnimate("Hello");
        // A frame of 0.05 s brings the wait up to the delay; the next adds a character and no time.
        const std::vector<std::string> expected = {"",    "H",    "H",    "He",    "He",    "Hel",
                                                   "Hel", "Hell", "Hell", "Hello", "Hello", "Hello"};
        EXPECT_EQ(shown(12), expected) << "time scale " << scale;
        EXPECT_FALSE(typer->begin);
    }
}

TEST_F(AnimateTextTest, TheGatheredWaitCarriesIntoTheNextLine) {
    typer->wait = 0.0f;
    typer->StartAnimate("Hi");
    shown(1);
    ASSERT_EQ(typer->wait, kFrame);
    typer->StartAnimate("Yo");
    EXPECT_EQ(shown(1), std::vector<std::string>{"Y"})
        << "the wait kept from the first line lets it type at once";
}

TEST_F(AnimateTextTest, StepsByWholeCharactersNotBytes) {
    typer->wait = 0.0f;
    typer->StartAnimate("¡Olé, 牛!");
    // The line has 8 characters in 12 bytes. Character k, counted from 0, appears at index 2k + 1,
    // so the last one is at index 15 and 20 frames leave room for typing to end.
    std::vector<std::string> seen = shown(20);
    const std::vector<std::string> steps = {"¡",     "¡O",     "¡Ol",      "¡Olé",
                                            "¡Olé,", "¡Olé, ", "¡Olé, 牛", "¡Olé, 牛!"};
    for (std::size_t k = 0; k < steps.size(); ++k)
        EXPECT_EQ(seen[2 * k + 1], steps[k]) << "character " << k + 1;
    EXPECT_FALSE(typer->begin);
}

TEST_F(AnimateTextTest, AnEmptyLineEndsTypingAtOnce) {
    typer->StartAnimate("");
    shown(3);
    EXPECT_FALSE(typer->begin);
    EXPECT_EQ(text->text, "");
}

// Finishes dialogue lines for a sequence that only counts them.
class AnimateTextSkipTest : public AnimateTextTest {
protected:
    AnimateTextSkipTest() {
        box = &hw.world().createObject("Box");
        event = &hw.world().createObject("Event").AddComponent<engine::SceneEvent>();
        event->dialogueBox = box;
        event->dialogueText = text;
        engine::EventStep say;
        say.action = "Dialogue";
        say.text = "A long line";
        engine::EventStep wait;
        wait.action = "Wait";
        // The long wait holds the sequence at step 1 once the dialogue is finished, so the tests
        // can still read the step index.
        wait.seconds = 100.0f;
        event->steps = {say, wait};
    }
    engine::GameObject* box = nullptr;
    engine::SceneEvent* event = nullptr;
};

TEST_F(AnimateTextSkipTest, EachSkipKeyShowsTheWholeLineThenFinishesTheStep) {
    for (const char* key : {"e", "return", "button:Fire1", "button:Jump", "left ctrl", "space"}) {
        event->Play();
        // Three frames leave the 11-character line unfinished, so the first press has something to
        // complete.
        shown(3);
        ASSERT_EQ(typer->source.get(), event);
        press(key);
        EXPECT_EQ(text->text, "A long line") << key;
        EXPECT_FALSE(typer->begin) << key;
        EXPECT_EQ(event->currentStep(), 0) << key << ": the first press only completes the line";
        press(key);
        EXPECT_EQ(event->currentStep(), 1) << key << ": the second finishes the dialogue step";
        EXPECT_FALSE(box->activeSelf()) << key;
        event->gameObject().SetActive(false); // ends the sequence for the next key
        event->gameObject().SetActive(true);
    }
}

TEST_F(AnimateTextSkipTest, OtherKeysDoNotSkip) {
    event->Play();
    for (const char* key : {"w", "j", "escape", "h", "button:Fire2"})
        press(key);
    EXPECT_TRUE(typer->begin);
    // Five presses are five frames. Three characters fit only if they came on frames 1, 3 and 5,
    // so the wait was already full when the line began.
    EXPECT_EQ(text->text.size(), 3u);
}

TEST_F(AnimateTextSkipTest, AFinishedLineWithoutASourceStaysPut) {
    typer->source = nullptr;
    typer->StartAnimate("Hey");
    press("e");
    press("e");
    // The first press completes the line; the later ones find no source to tell, so the text must
    // stay and the event must not start.
    press("e");
    EXPECT_EQ(text->text, "Hey");
    EXPECT_FALSE(event->running());
}

TEST_F(AnimateTextSkipTest, ThePressThatOpensTheLineDoesNotSkipIt) {
    hw.input().tapKey("e");
    hw.world().step(kFrame);
    event->Play(); // as an event started by "e" in this very frame would
    // Its own update later in this frame sees the press: it must not complete the line just begun.
    typer->Update();
    EXPECT_TRUE(typer->begin);
    EXPECT_NE(text->text, "A long line");
}

TEST_F(AnimateTextTest, WithoutATextItDoesNothing) {
    auto& lone = hw.world().createObject("Lone").AddComponent<AnimateText>();
    lone.StartAnimate("Hello");
    hw.input().tapKey("e");
    // Only the frames matter here: the returned strings belong to the fixture's own text, not to
    // the lone typer.
    shown(4);
    EXPECT_TRUE(lone.begin);
    EXPECT_EQ(lone.showText, "");
}

}
