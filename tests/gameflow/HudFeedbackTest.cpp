/*
 * Checks the play HUD's feedback, the race display and the level tip by changing what they watch
 * and reading their texts, colours and sizes a frame later. Components are put on inactive
 * objects, given their references and then activated, so that they do not start up with fields
 * unset. The feedback tests raise the controller's counters directly, with no bull or runner at
 * work. The race tests move plain transforms along a hairpin course whose distances can be worked
 * out by hand.
 */
#include "gameflow/HudFeedback.h"
#include "gameflow/LevelHint.h"
#include "gameflow/RaceHud.h"
#include "tests/gameflow/PlaySceneFixture.h"

#include <tuple>

namespace {

using engine::Vec3;

// The feedback component over the small play scene, with its texts and the booster's button.
class HudFeedbackTest : public PlaySceneTest {
protected:
    HudFeedbackTest() {
        engine::GameObject& bullObject = hw.world().createObject("Bull");
        bullObject.SetActive(false); // its behaviour is only a field holder here
        bull = &bullObject.AddComponent<PlayerAnimatorC>();
        engine::GameObject& hud = hw.world().createObject("Feedback");
        // Kept inactive until its fields are filled in; activating it and stepping once then lets
        // it take the laid-out places, such as the pop's height of -90, as the ones to return to.
        hud.SetActive(false);
        feedback = &hud.AddComponent<HudFeedback>();
        feedback->runnerCount = &label("Runners");
        feedback->fighterCount = &label("Fighters");
        // The order fixes the child indices that a test below uses: the icon is child 0 and the
        // caption child 1.
        for (const char* part : {"Icon", "Caption"})
            label(std::string("Runners/") + part).transform().SetParent(&feedback->runnerCount->transform());
        feedback->runnerPop = &label("RunnersPop");
        feedback->runnerPop->offset = {400.0f, -90.0f};
        feedback->fighterPop = &label("FightersPop");
        feedback->combo = &label("Combo");
        feedback->bull = bull;
        feedback->boostButton = &hw.world().createObject("Boost").AddComponent<engine::Image>();
        feedback->boostLabel = &label("Boost label");
        hud.SetActive(true);
        hw.step();
    }
    engine::Text& label(const std::string& name) {
        return hw.world().createObject(name).AddComponent<engine::Text>();
    }
    // Steps a frame after the count goes up, so two calls in a row are two knock-downs in
    // neighbouring frames, not one rise of two.
    void knockRunner() {
        ++controller()._runninCounter;
        hw.step();
    }

    // Both point into components of objects created in the world, which this fixture must not
    // delete.
    PlayerAnimatorC* bull;
    HudFeedback* feedback;
};

TEST_F(HudFeedbackTest, APopRisesFadesAndGoesByTheCounterThatWentUp) {
    knockRunner();
    const engine::Text& pop = *feedback->runnerPop;
    EXPECT_EQ(pop.text, "+1");
    EXPECT_EQ(feedback->fighterPop->text, "");
    // Midway through its life the pop has risen more than 5 units and is partly faded. By 1.05
    // seconds its text is gone and it is back at exactly -90, so the next pop does not start from
    // a higher place.
    hw.stepSeconds(0.45);
    EXPECT_GT(pop.offset.y, -90.0f + 5.0f);
    EXPECT_LT(pop.color.a, 1.0f);
    EXPECT_GT(pop.color.a, 0.2f);
    hw.stepSeconds(0.6);
    EXPECT_EQ(pop.text, "");
    EXPECT_FLOAT_EQ(pop.offset.y, -90.0f);
    // A rise of two between frames makes one pop that reads `+2`, not two pops.
    controller()._bullCounter += 2; // two in one frame
    hw.step();
    EXPECT_EQ(feedback->fighterPop->text, "+2");
}

// What counts is how many knock-downs lie within the last two seconds, not how long an unbroken
// chain is. With gaps of 1.2 and 1.2, the third comes 2.4 seconds after the first, which has
// dropped out by then, so the combo reads x2. With 0.5 and 0.5, the first is one second old and
// still counts, giving x3.
TEST_F(HudFeedbackTest, KnockDownsWithinTwoSecondsCountAsACombo) {
    struct Case {
        const char* name;
        std::vector<double> gaps; // seconds before each knock-down after the first
        const char* combo;
    };
    const Case cases[] = {
        {"one alone", {}, ""},
        {"two close together", {1.5}, "COMBO x2"},
        {"two too far apart", {2.3}, ""},
        {"a chain, each close to the last but the first", {1.2, 1.2}, "COMBO x2"},
        {"three within the window", {0.5, 0.5}, "COMBO x3"},
    };
    for (const Case& c : cases) {
        hw.stepSeconds(3.0); // the last case's combo is over
        ASSERT_EQ(feedback->combo->text, "") << c.name;
        knockRunner();
        for (double gap : c.gaps) {
            hw.stepSeconds(gap);
            knockRunner();
        }
        EXPECT_EQ(feedback->combo->text, c.combo) << c.name;
    }
}

TEST_F(HudFeedbackTest, TheComboGoesSoonAfterItsLastKnockDown) {
    knockRunner();
    knockRunner();
    ASSERT_EQ(feedback->combo->text, "COMBO x2");
    hw.stepSeconds(feedback->comboSeconds + 0.1);
    EXPECT_EQ(feedback->combo->text, "");
}

// An empty counter text means that the level does not count this kind, and the icon and caption
// are switched off with it. `0 / 3` already counts, though nobody is down yet.
TEST_F(HudFeedbackTest, ACountersIconAndCaptionShowOnlyWhileItCounts) {
    engine::GameObject& icon = feedback->runnerCount->transform().children()[0]->gameObject();
    EXPECT_FALSE(icon.activeSelf());
    feedback->runnerCount->text = "0 / 3";
    hw.step();
    EXPECT_TRUE(icon.activeSelf());
    EXPECT_TRUE(feedback->runnerCount->transform().children()[1]->gameObject().activeSelf());
}

TEST_F(HudFeedbackTest, TheCountersBackingIsAsTallAsTheRowsItHolds) {
    engine::GameObject& panel = hw.world().createObject("Backing");
    auto& backing = panel.AddComponent<engine::Image>();
    backing.size = {372.0f, 150.0f};
    backing.offset = {196.0f, -86.0f};
    feedback->backing = &backing;
    feedback->Start(); // takes the laid-out size again
    // The offset is the middle of the image, so the top edge lies half the height above it: -86 +
    // 75 = -11. Each row adds 44 units to a bare 62, giving 106 for one and 150 for two. To keep
    // the top in place the middle has to move as well: at a height of 106 it sits at -11 - 53 =
    // -64.
    const float top = -86.0f + 75.0f;
    for (const auto& [runners, fighters, height] : {std::tuple{"", "", 62.0f},
                                                    {"0 / 3", "", 106.0f},
                                                    {"0 / 3", "0 / 2", 150.0f},
                                                    {"", "1 / 2", 106.0f}}) {
        feedback->runnerCount->text = runners;
        feedback->fighterCount->text = fighters;
        hw.step();
        EXPECT_FLOAT_EQ(backing.size.y, height) << runners << " | " << fighters;
        EXPECT_FLOAT_EQ(backing.offset.y + backing.size.y / 2, top) << "the top edge stays";
    }
}

// A level with bullfighters only: their row, and its "+1", take the runners' place on the one-row
// backing, and go back down when both rows count.
TEST_F(HudFeedbackTest, AFightersOnlyLevelShowsItsRowOnTheBacking) {
    feedback->runnerCount->offset = {295.0f, -90.0f};
    feedback->fighterCount->offset = {295.0f, -134.0f};
    feedback->fighterPop->offset = {335.0f, -134.0f};
    // The fixture has already started the component, so it must start again to take these offsets
    // as the normal places. The rows are 44 units apart, the same step by which the backing grows.
    feedback->Start();
    feedback->runnerCount->text = "";
    feedback->fighterCount->text = "0 / 2";
    hw.step();
    EXPECT_FLOAT_EQ(feedback->fighterCount->offset.y, -90.0f);
    EXPECT_FLOAT_EQ(feedback->fighterPop->offset.y, -90.0f);
    ++controller()._bullCounter;
    hw.step();
    EXPECT_EQ(feedback->fighterPop->text, "+1");
    // Well past the life of a pop, so this reads its resting place. It must settle at the moved
    // row's -90, not at the -134 it was laid out with.
    hw.stepSeconds(2.0);
    EXPECT_EQ(feedback->fighterPop->text, "");
    EXPECT_FLOAT_EQ(feedback->fighterPop->offset.y, -90.0f) << "the pop settles by its counter";
    feedback->runnerCount->text = "0 / 3";
    hw.step();
    EXPECT_FLOAT_EQ(feedback->fighterCount->offset.y, -134.0f);
    EXPECT_FLOAT_EQ(feedback->fighterPop->offset.y, -134.0f);
}

TEST_F(HudFeedbackTest, ANoticesBackingShowsOnlyWhileTheNoticeReads) {
    engine::GameObject& pop = hw.world().createObject("QuestPop");
    engine::Text& line = label("Instruction");
    // Hiding the parent hides the line without touching the line's own text or active flag, so the
    // third case has text that cannot be seen. The backing is not a child of the panel and would
    // stay on the screen if the feedback did not switch it off.
    line.transform().SetParent(&pop.transform());
    engine::Image& back = hw.world().createObject("Backing").AddComponent<engine::Image>();
    feedback->notices = {&line};
    feedback->noticeBackings = {&back};
    struct Case {
        const char* name;
        const char* text;
        bool popShown;
        bool backed;
    };
    const Case cases[] = {{"a line of text", "Knock down 3 runners!", true, true},
                          {"no text", "", true, false},
                          {"its panel hidden", "Knock down 3 runners!", false, false},
                          {"shown again", "Toss 2 bullfighters!", true, true}};
    for (const Case& c : cases) {
        line.text = c.text;
        pop.SetActive(c.popShown);
        hw.step();
        EXPECT_EQ(back.gameObject().activeSelf(), c.backed) << c.name;
    }
}

TEST_F(HudFeedbackTest, TheStartPanelSaysTheMissionItCovers) {
    feedback->mission = &label("Instruction");
    feedback->readyMission = &label("Ready/Mission");
    // The empty line comes last to show that a mission text which goes away is cleared on the
    // start panel too, not left over from the case before.
    for (const char* line : {"Knock down 3 runners in the ring!", "Toss 2 bullfighters!", ""}) {
        feedback->mission->text = line;
        hw.step();
        EXPECT_EQ(feedback->readyMission->text, line);
    }
}

TEST_F(HudFeedbackTest, TheBoostButtonSaysWhetherTheBoosterIsOn) {
    EXPECT_EQ(feedback->boostLabel->text, "BOOST OFF");
    // A copy, not a reference, so it keeps the colour from before the booster is switched on.
    const engine::Color off = feedback->boostButton->color;
    bull->BoostPlayer();
    hw.step();
    EXPECT_EQ(feedback->boostLabel->text, "BOOST ON");
    EXPECT_NE(feedback->boostButton->color.r, off.r);
}

// The last digit picks the ending except where the last two digits are 11, 12 or 13: 21 gives
// `21st`, while 11 and 111 take `th`.
TEST(RaceHudTest, PlacesReadAsOrdinals) {
    const std::pair<int, const char*> cases[] = {{1, "1st"},   {2, "2nd"},     {3, "3rd"},    {4, "4th"},
                                                 {11, "11th"}, {12, "12th"},   {13, "13th"},  {21, "21st"},
                                                 {22, "22nd"}, {101, "101st"}, {111, "111th"}};
    for (const auto& [place, expected] : cases)
        EXPECT_EQ(RaceHud::ordinal(place), expected);
}

// Forward is +z and right is +x, and the arrow is relative to the viewer: facing +x, a goal
// towards +z lies to the left. The length of the direction does not matter, so 5 ahead and 1 ahead
// point alike.
TEST(RaceHudTest, TheArrowPointsAsTheViewerSeesTheGoal) {
    const struct {
        Vec3 forward, direction;
        const char* arrow;
    } cases[] = {
        {{0, 0, 1}, {0, 0, 5}, "\u2191"},  {{0, 0, 1}, {3, 0, 0}, "\u2192"},
        {{0, 0, 1}, {-3, 0, 0}, "\u2190"}, {{0, 0, 1}, {0, 0, -1}, "\u2193"},
        {{0, 0, 1}, {2, 0, 2}, "\u2197"},  {{0, 0, 1}, {-2, 0, -2}, "\u2199"},
        {{1, 0, 0}, {0, 0, 4}, "\u2190"},  {{0, -0.5f, 1}, {0, 3, 1}, "\u2191"}, // height plays no part
    };
    for (const auto& c : cases)
        EXPECT_STREQ(RaceHud::arrowFor(c.forward, c.direction), c.arrow);
}

class RaceHudPlaceTest : public PlaySceneTest {
protected:
    // Runs a racer through the points a metre a frame, as racers go.
    void runTo(engine::Transform& racer, const std::vector<Vec3>& points) {
        for (const Vec3& p : points)
            while (glm::distance(racer.localPosition, p) > 0.0f) {
                const Vec3 gap = p - racer.localPosition;
                // The last step covers the whole remaining gap instead of a full metre. Without
                // that, the racer would overshoot and swing back and forth round the point, and
                // the loop, which waits for a distance of zero, would not end.
                racer.localPosition += glm::length(gap) > 1.0f ? glm::normalize(gap) : gap;
                hw.step();
            }
    }
    // Up 40, across 20, back down 40 to the finish: a rival just behind the bull on the line stands
    // nearer the finish as the crow flies, and must not count as ahead. The bull is 2nd of 3, on the
    // start grid.
    RaceHud& hairpin() {
        // The line is 40 + 20 + 40 = 100 metres long. On the grid the bull is 30 along it, Rival A
        // 5 and Rival B 40 + 20 + 10 = 70, which makes the bull second. Measured straight to the
        // finish, Rival A is about 21 metres away and the bull about 36, so ranking by that
        // distance would put the bull last.
        engine::GameObject& race = hw.world().createObject("Race");
        race.SetActive(false);
        auto& course = race.AddComponent<RaceCourse>();
        auto& hud = race.AddComponent<RaceHud>();
        for (const Vec3& p : {Vec3(0, 0, 0), Vec3(0, 0, 40), Vec3(20, 0, 40), Vec3(20, 0, 0)})
            course.line.emplace_back(&at("P", p));
        course.finish = &at("Finish line", {20, 0, 0});
        course.startGrid = &at("Grid", {0, 0, 30});
        engine::Transform& bull = at("Bull", {0, 0, 0});
        course.bull = &bull;
        hud.bull = &bull;
        hud.course = &course;
        hud.txtPosition = &hw.world().createObject("Position").AddComponent<engine::Text>();
        hud.txtFinish = &hw.world().createObject("Finish").AddComponent<engine::Text>();
        rivalBehind = &at("Rival A", {0, 0, 5}, "Racer");
        at("Rival B", {20, 0, 30}, "Racer");
        race.SetActive(true);
        hw.step();
        return hud;
    }
    // The object has no parent, so its local position is also its place in the world. The rivals
    // are not handed to the HUD; they differ from the other objects by the tag `Racer`.
    engine::Transform& at(const std::string& name, const Vec3& p, const std::string& tag = "Untagged") {
        engine::GameObject& o = hw.world().createObject(name);
        o.tag = tag;
        o.transform().localPosition = p;
        return o.transform();
    }

    // Null until `hairpin` has run, so a test must call that first.
    engine::Transform* rivalBehind = nullptr;
};

TEST_F(RaceHudPlaceTest, PlacesAndTheArrowFollowTheLineRoundAHairpin) {
    RaceHud& hud = hairpin();
    engine::Transform& bull = *hud.bull;
    EXPECT_EQ(bull.position(), Vec3(0, 0, 30)); // put on the start grid
    EXPECT_EQ(hud.txtPosition->text, "2nd / 3");
    EXPECT_EQ(hud.txtFinish->text, "\u2191 FINISH 70 m"); // no viewer: as the bull faces
    // Halfway across the top the bull is 50 along, with 50 to go. `runTo` moves it without turning
    // it, so it still faces +z and the next stretch of line, towards +x, is on its right. The
    // finish itself lies behind it to the right, so an arrow aimed straight there would differ.
    runTo(bull, {{0, 0, 40}, {10, 0, 40}});
    EXPECT_EQ(hud.txtFinish->text, "\u2192 FINISH 50 m"); // the line turns right ahead
    // Rival A ends at 40 + 20 + 2 = 62 along the line, past the bull's 50, and Rival B stands at
    // 70, so the bull drops to third.
    runTo(*rivalBehind, {{0, 0, 40}, {20, 0, 40}, {20, 0, 38}});
    EXPECT_EQ(hud.txtPosition->text, "3rd / 3");
    hud.gameObject().SetActive(false);
    EXPECT_EQ(hud.txtPosition->text, "");
    EXPECT_EQ(hud.txtFinish->text, "");
}

// Once the race is decided the place is the one the bull finished in: running on past the rivals
// that stopped at the line does not make a lost race read "1st".
TEST_F(RaceHudPlaceTest, ThePlaceStaysAsTheRaceEnded) {
    RaceHud& hud = hairpin();
    runTo(*rivalBehind, {{0, 0, 40}, {20, 0, 40}, {20, 0, 0}});
    // This leaves the bull 65 along, behind Rival B at 70 and Rival A at the finish.
    runTo(*hud.bull, {{0, 0, 40}, {20, 0, 40}, {20, 0, 35}});
    EXPECT_EQ(hud.txtPosition->text, "3rd / 3");
    controller().Func_Fail(true); // crossing the line behind them
    hw.step();
    // Read a frame after the outcome, so it holds the text as the decided race left it. The bull
    // then runs 20 metres past the finish, where a live ranking would put it first.
    const std::string finish = hud.txtFinish->text;
    runTo(*hud.bull, {{20, 0, -20}});
    EXPECT_EQ(hud.txtPosition->text, "3rd / 3");
    EXPECT_EQ(hud.txtFinish->text, finish);
}

using LevelHintTest = PlaySceneTest;

// The tip is written and cleared in the activation itself, as no frame is stepped in between. On
// leaving, the level clears the line only if it still holds its own tip; otherwise, when levels
// change over, the one going away could wipe what the next had just written.
TEST_F(LevelHintTest, ShowsWhileTheLevelPlaysAndLeavesAnotherLevelsTip) {
    engine::Text& line = hw.world().createObject("Hint").AddComponent<engine::Text>();
    engine::GameObject& level = hw.world().createObject("Level");
    level.SetActive(false);
    auto& hint = level.AddComponent<LevelHint>();
    hint.hint = "Leap onto them!";
    hint.txtHint = &line;
    level.SetActive(true);
    EXPECT_EQ(line.text, "Leap onto them!");
    level.SetActive(false);
    EXPECT_EQ(line.text, "");
    level.SetActive(true);
    line.text = "another level's tip";
    level.SetActive(false);
    EXPECT_EQ(line.text, "another level's tip");
}

}
