/*
 * Checks how a finish line turns crossings into a won or lost race. Crossings are made by calling
 * OnTriggerEnter on the line with tagged colliders, so their order is exact and does not depend on
 * physics. Results are read from the controller's success and fail panels, the stored score and
 * the line's own fields, after stepping long enough for them to appear. Loading a scene discards
 * the objects made by hand, so placeLine has to follow a load.
 */
#include "gameflow/RaceCheckC.h"
#include "platform/physics/BoxCollider.h"
#include "tests/gameflow/PlaySceneFixture.h"

namespace {

class RaceTest : public PlaySceneTest {
protected:
    RaceTest() { placeLine(); }
    // The finish line and what it sets up, in the current play scene.
    void placeLine() {
        // Drops the pointers into the previous scene; the other members are simply overwritten
        // below.
        buttons.clear();
        engine::GameObject& bull = hw.world().createObject("Bull");
        bull.SetActive(false); // its behaviour is only a field holder here
        animator = &bull.AddComponent<PlayerAnimatorC>();
        camera = &hw.world().createObject("Camera").AddComponent<engine::Camera>();
        chase = &hw.world().createObject("Chase").AddComponent<engine::SmoothFollow>();
        for (int i = 0; i < 2; ++i)
            buttons.push_back(
                &hw.world().createObject("Button " + std::to_string(i)).AddComponent<engine::Button>());
        engine::GameObject& finish = hw.world().createObject("Finish");
        // Inactive while its fields are filled, so the line first becomes active with camera,
        // chase, animator and buttons in place.
        finish.SetActive(false);
        line = &finish.AddComponent<RaceCheckC>();
        line->cc = camera;
        line->cameraController = chase;
        line->p_anim = animator;
        for (auto* b : buttons)
            line->btns.emplace_back(b);
        finish.SetActive(true);
        hw.step();
    }
    engine::Collider& crosser(const std::string& tag) {
        engine::GameObject& o = hw.world().createObject(tag + " body");
        o.tag = tag;
        return o.AddComponent<engine::BoxCollider>();
    }
    // Runs the crossings in order and reports the awards and fail panels they lead to.
    void cross(const std::vector<engine::Collider*>& order) {
        for (engine::Collider* c : order)
            line->OnTriggerEnter(*c);
    }

    PlayerAnimatorC* animator;
    engine::Camera* camera;
    engine::SmoothFollow* chase;
    std::vector<engine::Button*> buttons;
    RaceCheckC* line;
};

}

TEST_F(RaceTest, SetupPreparesCameraControlsAndBooster) {
    // The fixture assigns none of the values checked here itself.
    EXPECT_FLOAT_EQ(camera->fieldOfView, 55.0f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 250.0f);
    EXPECT_FLOAT_EQ(chase->height, 2.0f);
    for (auto* b : buttons)
        EXPECT_FALSE(b->interactable);
    EXPECT_TRUE(animator->isBoosterActive);
}

TEST_F(RaceTest, OnlyFirstPlaceWins) {
    struct Case {
        const char* name;
        std::vector<const char*> order;
        bool won;
        bool lost;
        int index;
    };
    // myIndex counts rivals as long as the bull has not won: a, bull, b ends at 2 because b still
    // counts after the loss, while bull, a, b stays at 0.
    const std::vector<Case> cases = {
        {"bull alone", {"bull"}, true, false, 0},
        {"two rivals first", {"a", "b", "bull"}, false, true, 2},
        {"bull first, then two rivals", {"bull", "a", "b"}, true, false, 0},
        {"anything else is ignored", {"other", "bull"}, true, false, 0},
        {"one rival first is enough to lose", {"a", "bull", "b"}, false, true, 2},
    };
    // A fresh scene per case, since the count and the win latch live on the line and would carry
    // over.
    for (const Case& c : cases) {
        hw.load("MainScene");
        hw.step();
        placeLine();
        engine::Collider& bull = crosser("Player");
        engine::Collider& rivalA = crosser("Racer");
        engine::Collider& rivalB = crosser("Racer");
        engine::Collider& bystander = crosser("Untagged");
        std::vector<engine::Collider*> order;
        for (const char* who : c.order) {
            const std::string w = who;
            order.push_back(w == "bull" ? &bull : w == "a" ? &rivalA : w == "b" ? &rivalB : &bystander);
        }
        cross(order);
        hw.stepSeconds(2.6);
        EXPECT_EQ(object("Hud/Success").activeSelf(), c.won) << c.name;
        EXPECT_EQ(object("Hud/Fail").activeSelf(), c.lost) << c.name;
        EXPECT_EQ(line->myIndex, c.index) << c.name;
    }
}

TEST_F(RaceTest, ABeatenBullReportsTheLossOnEveryCrossing) {
    engine::Collider& bull = crosser("Player");
    engine::Collider& rival = crosser("Racer");
    cross({&rival, &bull});
    hw.stepSeconds(2.6);
    ASSERT_TRUE(object("Hud/Fail").activeSelf());
    // Hidden by hand, so that finding it active again proves the second crossing was reported.
    object("Hud/Fail").SetActive(false);
    cross({&bull}); // left the line and came back
    hw.stepSeconds(2.6);
    EXPECT_TRUE(object("Hud/Fail").activeSelf());
    EXPECT_FALSE(line->isTriggedPlayer);
}

TEST_F(RaceTest, TheWinIsLatched) {
    engine::Collider& bull = crosser("Player");
    cross({&bull, &bull, &bull});
    hw.stepSeconds(2.6);
    // TotalScore is the key the fixture scene gives the controller as scrStr.
    EXPECT_EQ(hw.prefs().GetInt("TotalScore"), 200) << "one success for one win";
}
