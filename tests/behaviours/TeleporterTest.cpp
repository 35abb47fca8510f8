/*
 * Moves the player onto and off a portal between two scenes and checks who is sent, where they
 * arrive and what is left untouched when the trip is refused. fresh() builds a new world for each
 * test or table case, and enter() and leave() move the player and run the frames in which the
 * portal reacts. Mount calls, the riding flag and the main player live in statics that outlast a
 * world, so they are reset around each world.
 */
#include "behaviours/GlobalConditionC.h"
#include "behaviours/TeleporterC.h"
#include "platform/core/Describe.h"
#include "platform/framework/AttackController.h"
#include "platform/framework/CharacterStatus.h"
#include "tests/behaviours/BehaviourFixture.h"

#include <memory>

namespace {

// A mount that records being told to go.
class MountRecorder final : public engine::Component {
    COMPONENT(MountRecorder)

public:
    // Static because the call destroys the recorder and the scene change removes its scene; a
    // count kept in the object would be lost with it. fresh() sets it back to 0.
    static inline int told = 0;
    void DestroySelf() {
        ++told;
        world().Destroy(gameObject());
    }
};

// The two scenes of tests/behaviours/teleport, joined by the teleporter "Portal".
class TeleporterTest : public ::testing::Test {
protected:
    TeleporterTest() { fresh(); }
    ~TeleporterTest() override { BehaviourTest::clearSharedState(); }

    void fresh() {
        BehaviourTest::clearSharedState();
        MountRecorder::told = 0;
        hw = std::make_unique<test::HeadlessWorld>(std::filesystem::path(CORVALENTA_SOURCE_DIR) /
                                                   "tests/behaviours/teleport");
        // Registration must come before load(), which creates components from the type names in
        // the scene file.
        hw->world().types().add<MountRecorder>();
        hw->load("TeleportFrom");
        hw->step();
    }
    engine::World& world() { return hw->world(); }
    // The lookup is dereferenced unchecked, so the running scene must hold a root object named
    // "Hero".
    engine::GameObject& hero() { return *world().findByPath("Hero"); }
    TeleporterC& portal() { return *world().findByPath("Portal")->GetComponent<TeleporterC>(); }
    void moveHero(const engine::Vec3& to) {
        hero().transform().setPosition(to);
        hw->step(3);
    }
    // The portal covers (10, 0, 0) but not the origin, so leave() followed by enter() counts as a
    // new entry.
    void enter() { moveHero({10, 0, 0}); }
    void leave() { moveHero({0, 0, 0}); }
    // The scene the next frame loads, or the one running when none is asked for.
    std::string headingFor() { return world().pendingScene().value_or(world().sceneName()); }

    std::unique_ptr<test::HeadlessWorld> hw;
};

}

const engine::TypeInfo& MountRecorder::describe() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid across worlds.
    static const engine::TypeInfo info = engine::TypeBuilder<MountRecorder>().METHOD(DestroySelf).build();
    return info;
}

TEST_F(TeleporterTest, ThePlayerArrivesInTheOtherSceneAtTheNamedSpawnPointWithItsCamera) {
    // Both Refs are taken before the trip and turn false if their object is destroyed, which lets
    // the checks after the scene change tell survival from a new object with the same name.
    engine::Ref<engine::GameObject> player = &hero();
    engine::Ref<engine::GameObject> camera = world().findByPath("PlayerCamera");
    enter();
    hw->step(2);
    ASSERT_EQ(world().sceneName(), "TeleportTo");
    ASSERT_TRUE(player) << "the player survived the scene change";
    EXPECT_EQ(player->GetComponent<engine::CharacterStatus>()->spawnPointName, "ArrivalGate");
    EXPECT_NEAR(glm::distance(player->transform().position(), engine::Vec3(40, 0, 12)), 0.0f, 1e-4f);
    EXPECT_NEAR(player->transform().eulerAngles().y, 270.0f, 1e-3f);
    EXPECT_FLOAT_EQ(hw->prefs().GetFloat("PlayerX"), 40.0f);
    EXPECT_FLOAT_EQ(hw->prefs().GetFloat("PlayerZ"), 12.0f);
    EXPECT_TRUE(camera) << "the player's own camera came along";
    EXPECT_EQ(world().FindGameObjectsWithTag("MainCamera").size(), 1u) << "the scene's camera went";
    EXPECT_EQ(MountRecorder::told, 1) << "mounts are told to go first";
    EXPECT_EQ(GlobalConditionC::mainPlayer, player.get());
}

namespace {
// One combination of the portal's setting and the riding flag; `acts` is false only when mounts
// are barred and the player is riding.
struct GateCase {
    bool allowMountEnter, freezePlayer, acts;
};
}

TEST_F(TeleporterTest, ARiderIsTurnedAwayOnlyWhereMountsMayNotEnter) {
    const GateCase cases[] = {
        {true, false, true}, {true, true, true}, {false, false, true}, {false, true, false}};
    for (const GateCase& c : cases) {
        // A case that acts ends in another scene with a mount told, so each case needs a new
        // world. The portal and the flag must be set after this call, since it replaces the one
        // and resets the other.
        fresh();
        portal().allowMountEnter = c.allowMountEnter;
        GlobalConditionC::freezePlayer = c.freezePlayer;
        enter();
        EXPECT_EQ(headingFor(), c.acts ? "TeleportTo" : "TeleportFrom")
            << "allowMountEnter " << c.allowMountEnter << ", riding " << c.freezePlayer;
        EXPECT_EQ(MountRecorder::told, c.acts ? 1 : 0);
    }
}

TEST_F(TeleporterTest, ARiderTurnedAwayGetsThroughOnEnteringAgainOnFoot) {
    portal().allowMountEnter = false;
    GlobalConditionC::freezePlayer = true;
    enter();
    // Dismounting inside the portal is not enough: the refused entry is spent, and only moving out
    // and back in makes another.
    GlobalConditionC::freezePlayer = false;
    hw->step(3);
    EXPECT_EQ(headingFor(), "TeleportFrom") << "standing inside is not entering";
    leave();
    enter();
    EXPECT_EQ(headingFor(), "TeleportTo");
}

TEST_F(TeleporterTest, OnlyThePlayerIsSent) {
    // The crate goes to the same spot enter() uses, so only what the object is can explain the
    // refusal.
    world().findByPath("Crate")->transform().setPosition({10, 0, 0});
    hw->step(3);
    EXPECT_EQ(headingFor(), "TeleportFrom");
    EXPECT_EQ(hero().GetComponent<engine::CharacterStatus>()->spawnPointName, "Start");
}

TEST_F(TeleporterTest, ToASceneThatDoesNotExistItLogsOneLineAndStays) {
    portal().teleportToMap = "Atlantis";
    // The baseline is taken just before entering, so lines logged while loading do not count.
    const std::size_t before = world().log().lines().size();
    enter();
    hw->step(2);
    EXPECT_EQ(world().sceneName(), "TeleportFrom");
    ASSERT_EQ(world().log().lines().size(), before + 1);
    EXPECT_NE(world().log().lines().back().text.find("Atlantis"), std::string::npos);
    // With told still 0 below, this shows the missing scene is noticed before the player's spawn
    // point or any mount is touched.
    EXPECT_EQ(hero().GetComponent<engine::CharacterStatus>()->spawnPointName, "Start") << "nothing changed";
    EXPECT_EQ(MountRecorder::told, 0);
}

TEST_F(BehaviourTest, ATeleporterToAMissingSceneIsAFaultOfTheScene) {
    test::expectOneProblemNaming(
        problemsOf(R"([{"name": "Portal", "components": [{"type": "TeleporterC"}]}])"), "Broken.json",
        {"Portal", "TeleporterC.teleportToMap", "Level1"});
    // The same JSON now passes because the portal's default target, Level1, exists; the earlier
    // problem came from the missing scene file alone.
    content.write("scenes/Level1.json", R"({"objects": []})");
    EXPECT_TRUE(problemsOf(R"([{"name": "Portal", "components": [{"type": "TeleporterC"}]}])").empty());
}
