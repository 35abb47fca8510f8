#include "bull/PlayerAnimatorC.h"
#include "crowd/MentalRunner.h"
#include "gameflow/GameController.h"
#include "platform/core/World.h"
#include "platform/input/PlayerInput.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "tests/support/HeadlessWorld.h"

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using engine::Vec3;

// A new player on the keyboard: holds W, steers with A and D at the nearest runner the camera shows
// (turning on the spot for one far off to the side) and presses `attackKey` when that runner is
// `pressAt` units ahead of the horns, or, with `onCue`, when the cue under the bull says so. It acts on
// what it saw `reaction` seconds ago, as a person's hands lag their eyes, and judges nobody's speed:
// no lead, no aim ahead.
struct NewPlayer {
    float pressAt = 2.0f;
    float reaction = 0.3f;
    bool booster = false;
    bool onCue = false;
    bool holdsTheLine = false; // lets go of A and D while an attack winds up, as a hand on J does
    float steerBeyond = 12.0f; // degrees off the heading before they steer at the runner
    std::string attackKey = "j";
    int presses = 0;

    void act(engine::World& world) {
        auto& input = *world.system<engine::PlayerInput>();
        const engine::GameObject* bull = world.FindWithTag("Player");
        if (!bull) return;
        if (booster && !boosted_) input.keyTap("left shift");
        boosted_ = true;
        const float now = world.time().time;
        sights_.push_back({now, look(world, bull->transform()), cueShowing(world)});
        while (sights_.size() > 1 && sights_[1].at <= now - reaction + 1e-4f)
            sights_.pop_front();
        const std::optional<Sight> seen = sights_.front().nearest;
        // Nobody on the screen: turn to look for someone.
        const int side =
            !seen ? 1 : (seen->bearing > steerBeyond ? 1 : (seen->bearing < -steerBeyond ? -1 : 0));
        const bool steering = !(holdsTheLine && bull->GetComponent<PlayerAnimatorC>()->isAttacking);
        hold(input, "d", steering && side > 0);
        hold(input, "a", steering && side < 0);
        hold(input, "w", !seen || std::abs(seen->bearing) < 50.0f);
        const bool press =
            onCue ? sights_.front().cue
                  : seen && seen->ahead < pressAt && seen->ahead > -0.5f && std::abs(seen->side) < 1.5f;
        if (press && now - lastPress_ > 0.5f) {
            input.keyTap(attackKey);
            lastPress_ = now;
            ++presses;
        }
    }

private:
    struct Sight {
        float bearing; // degrees from the bull's heading, right positive
        float ahead;   // units ahead of the horns
        float side;    // units to the right of the bull's line
    };
    static std::optional<Sight> look(engine::World& world, const engine::Transform& bull) {
        const engine::Transform* camera = nullptr;
        for (engine::Camera* c : world.enabledComponents<engine::Camera>())
            if (c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) camera = &c->transform();
        std::optional<Sight> nearest;
        float nearestDistance = 1e9f;
        for (MentalRunner* r : world.enabledComponents<MentalRunner>()) {
            if (!r->isActiveAndEnabled() || r->isDead) continue;
            const Vec3 p = r->transform().position();
            if (camera) {
                const Vec3 to = p - camera->position(), f = camera->forward();
                const float cosine =
                    glm::dot(glm::normalize(Vec3(to.x, 0, to.z)), glm::normalize(Vec3(f.x, 0, f.z)));
                if (cosine < std::cos(glm::radians(45.0f))) continue; // off the screen
            }
            const Vec3 d = p - bull.position(), fw = bull.forward(), rt = bull.right();
            const float along = d.x * fw.x + d.z * fw.z, across = d.x * rt.x + d.z * rt.z;
            if (const float distance = std::hypot(along, across); distance < nearestDistance) {
                nearestDistance = distance;
                nearest = Sight{glm::degrees(std::atan2(across, along)), along - 1.7f, across};
            }
        }
        return nearest;
    }
    static bool cueShowing(engine::World& world) {
        const engine::GameObject* cue = world.findByPath("Hud/HeadCue");
        return cue && !cue->GetComponent<engine::Text>()->text.empty();
    }
    static void hold(engine::PlayerInput& input, const char* key, bool down) {
        if (down)
            input.keyDown(key);
        else
            input.keyUp(key);
    }
    float lastPress_ = -10.0f;
    bool boosted_ = false;
    struct Seen {
        float at;
        std::optional<Sight> nearest;
        bool cue;
    };
    std::deque<Seen> sights_;
};

struct Outcome {
    bool won = false;
    float secondsLeft = 0.0f;
    int knockedDown = 0;
    int presses = 0;
};

// The first Bull Fight level from a fresh save, started as a player starts it: Return through the ring
// master's line and on the start panel, then the player's keys only.
Outcome play(NewPlayer player, std::uint64_t seed, int level = 0) {
    test::HeadlessWorld hw({}, seed);
    hw.prefs().SetInt("GameModesIndex", 0);
    hw.prefs().SetInt("BullFight", level);
    hw.prefs().SetFloat("maxSpeed", 10.0f); // the first skin's run speed, as the wardrobe stores it
    hw.load("MainScene");
    hw.skipOpeningDialogue();
    hw.stepSeconds(0.7);
    hw.world().system<engine::PlayerInput>()->keyTap("return");
    hw.step();
    for (int frame = 0; frame < 90 * 60 && !GameController::ins->outcomeDecided(); ++frame) {
        if (GameController::ins->isStartGame) player.act(hw.world());
        hw.step();
    }
    const GameController& game = *GameController::ins;
    return {game.levelCompleted, game.t_timer.myTime + 60.0f * static_cast<float>(game.t_timer.myMinutes),
            game._runninCounter, player.presses};
}

// A new player who judges the distance by eye rather than waiting for the cue is anything but exact:
// whenever they press, from at the horns to a few bull lengths early, they win with time to spare, on
// every seed.
TEST(FirstLevel, ANewPlayerWhoDoesWhatTheHintSaysWinsWhateverTheirTiming) {
    for (float pressAt : {0.5f, 1.5f, 3.0f, 4.5f, 6.0f})
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            NewPlayer player;
            player.pressAt = pressAt;
            const Outcome o = play(player, seed);
            EXPECT_TRUE(o.won) << "pressing " << pressAt << " units ahead of the horns, seed " << seed;
            EXPECT_GE(o.secondsLeft, 12.0f) << "pressing " << pressAt << " units ahead, seed " << seed;
        }
}

// The cue promises a knock-down: a player who presses only when it shows, however slow their hands,
// and whether or not they steer while the attack winds up, lands every press and wins.
TEST(FirstLevel, APlayerWhoPressesOnTheCueLandsEveryPress) {
    for (bool holdsTheLine : {false, true})
        for (float reaction : {0.15f, 0.3f, 0.45f})
            for (std::uint64_t seed : {1u, 2u, 3u}) {
                NewPlayer player;
                player.onCue = true;
                player.holdsTheLine = holdsTheLine;
                player.steerBeyond = holdsTheLine ? 25.0f : 12.0f;
                player.reaction = reaction;
                const Outcome o = play(player, seed);
                const std::string what = std::string(holdsTheLine ? "holding the line" : "steering") +
                                         ", reacting in " + std::to_string(reaction) + " s, seed " +
                                         std::to_string(seed);
                EXPECT_TRUE(o.won) << what;
                EXPECT_GE(o.knockedDown, o.presses) << what;
            }
}

// Slower hands still win, pressing early; a player who never attacks does not.
TEST(FirstLevel, SlowHandsWinButDoingNothingLoses) {
    NewPlayer slow;
    slow.reaction = 0.45f;
    slow.pressAt = 6.0f;
    EXPECT_TRUE(play(slow, 1).won);
    NewPlayer never;
    never.attackKey = "x"; // a key the game does not use
    EXPECT_FALSE(play(never, 1).won);
}

}

namespace {

bool dialogueShownWithin(test::HeadlessWorld& hw, double seconds) {
    for (double end = hw.world().time().unscaledTime + seconds; hw.world().time().unscaledTime < end;) {
        hw.step();
        const engine::GameObject* box = hw.world().findByPath("Hud/Dialogue");
        if (box && box->activeInHierarchy()) return true;
    }
    return false;
}

// The ring master's line opens a fresh visit of the first level; a restart goes straight to play,
// and coming back by the menu is a fresh visit again.
TEST(FirstLevel, TheRingMastersLineOpensAFreshVisitButNotARestart) {
    test::HeadlessWorld hw;
    hw.prefs().SetInt("GameModesIndex", 0);
    hw.load("MainScene");
    EXPECT_TRUE(dialogueShownWithin(hw, 1.0)) << "a fresh visit";
    hw.skipOpeningDialogue();
    GameController::ins->BtnRestart();
    EXPECT_FALSE(dialogueShownWithin(hw, 1.5)) << "a restart";
    EXPECT_TRUE(hw.world().findByPath("Hud/StartPanel")->activeInHierarchy()) << "a restart starts at once";
    GameController::ins->BtnRestart();
    EXPECT_FALSE(dialogueShownWithin(hw, 1.5)) << "a second restart";
    GameController::ins->BtnHome();
    hw.step(2);
    ASSERT_EQ(hw.world().sceneName(), "MainMenu");
    hw.world().LoadScene("MainScene");
    EXPECT_TRUE(dialogueShownWithin(hw, 1.0)) << "back from the menu";
}

}

namespace {

// The first level at play with its runners held still, so a test puts one where it likes round the
// bull and reads the cue under it.
class HeadCueTest : public ::testing::Test {
protected:
    HeadCueTest() {
        hw.prefs().SetInt("GameModesIndex", 0);
        hw.load("MainScene");
        hw.skipOpeningDialogue();
        for (int i = 1; i <= 5; ++i) {
            runner(i).isStopedMe = true;
            put(i, 30.0f + 3.0f * static_cast<float>(i), 0.0f); // well out of reach
        }
        hw.step();
    }
    MentalRunner& runner(int i) {
        return *hw.world()
                    .findByPath("Levels/BullFight/Level 1/Runners/Learner " + std::to_string(i))
                    ->GetComponent<MentalRunner>();
    }
    // Runner `i` `ahead` units along the bull's heading from its middle and `right` to its right.
    void put(int i, float ahead, float right) {
        const engine::Transform& bull = hw.world().FindWithTag("Player")->transform();
        runner(i).agent->Warp(bull.position() + bull.forward() * ahead + bull.right() * right);
    }
    void play() {
        hw.world().system<engine::PlayerInput>()->keyTap("return");
        hw.step();
        ASSERT_TRUE(GameController::ins->isStartGame);
    }
    std::string cue() {
        hw.step();
        return hw.world().findByPath("Hud/HeadCue")->GetComponent<engine::Text>()->text;
    }
    test::HeadlessWorld hw;
};

TEST_F(HeadCueTest, ShowsForAStandingRunnerInReachOfTheHornsOnly) {
    play();
    struct Case {
        float ahead, right;
        bool shown;
    } cases[] = {{2.5f, 0.0f, true},   {3.6f, 0.0f, true},  {2.5f, -0.9f, true}, {2.5f, 0.9f, true},
                 {4.5f, 0.0f, false},  {7.0f, 0.0f, false}, {2.5f, 1.6f, false}, {2.5f, -1.6f, false},
                 {-2.5f, 0.0f, false}, {0.5f, 1.2f, false}};
    for (const Case& c : cases) {
        put(1, c.ahead, c.right);
        EXPECT_EQ(cue(), c.shown ? "HEAD{ (J)| (X)} NOW!" : "")
            << c.ahead << " ahead, " << c.right << " right";
    }
}

TEST_F(HeadCueTest, StaysDarkWhileTheBullCannotAttackOrPlayIsNotRunning) {
    put(1, 2.5f, 0.0f);
    EXPECT_EQ(cue(), "") << "before Play";
    play();
    EXPECT_NE(cue(), "");
    const engine::GameObject& backing = *hw.world().findByPath("Hud/HeadCueBacking");
    hw.step();
    EXPECT_TRUE(backing.activeInHierarchy()) << "the line shows on its backing";
    GameController::ins->BtnPause(true);
    EXPECT_EQ(cue(), "") << "paused";
    hw.step();
    EXPECT_FALSE(backing.activeInHierarchy()) << "no backing without the line";
    GameController::ins->BtnPause(false);
    EXPECT_NE(cue(), "") << "resumed";
    hw.world().system<engine::PlayerInput>()->keyTap("j");
    EXPECT_EQ(cue(), "") << "while the head attack winds up";
    hw.stepSeconds(1.6);
    EXPECT_TRUE(runner(1).isDead) << "the press the cue asked for landed";
    EXPECT_EQ(cue(), "") << "a runner down is nobody to aim at";
    put(2, 2.5f, 0.0f);
    EXPECT_NE(cue(), "") << "the next one, once the attack is over";
}

}

namespace {

// The play scene with one of the cue's numbers changed: the loader names the scene, the level and
// the field, and what is wrong with it.
TEST(HeadCueFaults, AReachThatCannotBeKeptIsRefusedByName) {
    struct Case {
        const char* from;
        const char* to;
        const char* field;
        const char* says;
    } cases[] = {
        {R"("farthest": 3.8)", R"("farthest": 1.0)", "HeadReachCue.farthest", "beyond nearest"},
        {R"("side": 1.1)", R"("side": 0)", "HeadReachCue.side", "above 0"},
        {R"("cue": "@Hud/HeadCue")", R"("cue": null)", "HeadReachCue.cue", ""},
    };
    std::ifstream in(std::string(CORVALENTA_SOURCE_DIR) + "/content/scenes/MainScene.json");
    const std::string scene((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const Case& c : cases) {
        test::TempDir content;
        for (const char* folder : {"templates", "recipes"})
            std::filesystem::create_directory_symlink(
                std::filesystem::path(CORVALENTA_SOURCE_DIR) / "content" / folder, content.path() / folder);
        std::string broken = scene;
        const std::size_t at = broken.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        broken.replace(at, std::string(c.from).size(), c.to);
        test::HeadlessWorld hw(content.path());
        test::expectOneProblemNaming(hw.problemsLoading(content, "Broken", broken), "Broken.json",
                                     {"Levels/BullFight/Level 1", c.field, c.says});
    }
}

}
