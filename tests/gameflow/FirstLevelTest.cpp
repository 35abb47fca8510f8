#include "crowd/MentalRunner.h"
#include "gameflow/GameController.h"
#include "platform/core/World.h"
#include "platform/input/PlayerInput.h"
#include "platform/render/Camera.h"
#include "tests/support/HeadlessWorld.h"

#include <cmath>
#include <deque>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using engine::Vec3;

// A new player on the keyboard: holds W, steers with A and D at the nearest runner the camera shows
// (turning on the spot for one far off to the side) and presses `attackKey` when that runner is
// `pressAt` units ahead of the horns. It acts on what it saw `reaction` seconds ago, as a person's
// hands lag their eyes, and judges nobody's speed: no lead, no aim ahead.
struct NewPlayer {
    float pressAt = 2.0f;
    float reaction = 0.3f;
    bool booster = false;
    std::string attackKey = "j";

    void act(engine::World& world) {
        auto& input = *world.system<engine::PlayerInput>();
        const engine::GameObject* bull = world.FindWithTag("Player");
        if (!bull) return;
        if (booster && !boosted_) input.keyTap("left shift");
        boosted_ = true;
        const float now = world.time().time;
        sights_.push_back({now, look(world, bull->transform())});
        while (sights_.size() > 1 && sights_[1].first <= now - reaction + 1e-4f)
            sights_.pop_front();
        const std::optional<Sight> seen = sights_.front().second;
        // Nobody on the screen: turn to look for someone.
        const int side = !seen ? 1 : (seen->bearing > 12.0f ? 1 : (seen->bearing < -12.0f ? -1 : 0));
        hold(input, "d", side > 0);
        hold(input, "a", side < 0);
        hold(input, "w", !seen || std::abs(seen->bearing) < 50.0f);
        if (seen && seen->ahead < pressAt && seen->ahead > -0.5f && std::abs(seen->side) < 1.5f &&
            now - lastPress_ > 0.5f) {
            input.keyTap(attackKey);
            lastPress_ = now;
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
    static void hold(engine::PlayerInput& input, const char* key, bool down) {
        if (down)
            input.keyDown(key);
        else
            input.keyUp(key);
    }
    float lastPress_ = -10.0f;
    bool boosted_ = false;
    std::deque<std::pair<float, std::optional<Sight>>> sights_;
};

struct Outcome {
    bool won = false;
    float secondsLeft = 0.0f;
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
    return {game.levelCompleted, game.t_timer.myTime + 60.0f * static_cast<float>(game.t_timer.myMinutes)};
}

// The hint says: walk up to a runner and press HEAD as the horns reach it. A new player's timing is
// anything but exact, so whenever they press, from at the horns to a few bull lengths early, they win
// with time to spare, on every seed; the head attack's wind-up is what the level teaches.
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
