/*
 * Checks when and where a respawner creates its creature and when it removes itself. The fixture
 * writes a creature template, loads a scene from JSON and returns the time of the first frame,
 * from which the tests measure the delays. They step to just before and just after each expected
 * moment, so both early and late events fail. The last test checks that a respawner with no
 * creature is reported when the scene is read.
 */
#include "behaviours/RespawnMonsterC.h"
#include "tests/behaviours/BehaviourFixture.h"

namespace {

class RespawnTest : public BehaviourTest {
protected:
    RespawnTest() {
        writeTemplate("Orc", R"([{"name": "Orc", "components": [{"type": "CharacterStatus"}]}])");
    }
    std::vector<engine::GameObject*> orcs() {
        std::vector<engine::GameObject*> found;
        for (engine::GameObject* o : hw.world().roots())
            if (o->name.rfind("Orc", 0) == 0) found.push_back(o);
        return found;
    }
    // Loads the objects and runs the frame in which the respawners first run; returns that time.
    double start(const std::string& objects) {
        scene(objects);
        // The respawners start counting in this frame, so the time must be taken after it and not
        // before the load.
        hw.step();
        return now();
    }
};

const char* kPoint =
    R"({"name": "Point", "tag": "SpawnPoint", "position": [10, 2, -5], "rotation": [0, 45, 0]})";

}

TEST_F(RespawnTest, ACreatureComesAfterTheDelayAndTheRespawnerGoesASecondLater) {
    const double started = start(std::string("[") + kPoint + R"(, {"name": "Respawn", "components": [
        {"type": "RespawnMonsterC", "enemy": "template:Orc", "randomPoint": 0}]}])");
    // A Ref turns false once the object is destroyed, so it can be tested after the respawner has
    // gone.
    engine::Ref<engine::GameObject> respawner = object("Respawn");
    // The scene sets no delay, so the default of 3 seconds applies: nothing at 2.95, a creature at
    // 3.02, and the respawner gone between 3.95 and 4.05.
    stepTo(started + 2.95);
    EXPECT_TRUE(orcs().empty());
    stepTo(started + 3.02);
    ASSERT_EQ(orcs().size(), 1u);
    engine::GameObject& orc = *orcs()[0];
    EXPECT_EQ(orc.name, "Orc") << "the template's name, without a copy suffix";
    EXPECT_NEAR(glm::distance(orc.transform().position(), engine::Vec3(10, 2, -5)), 0.0f, 1e-5f)
        << "no offset with randomPoint 0";
    EXPECT_NEAR(orc.transform().eulerAngles().y, 45.0f, 1e-3f);
    stepTo(started + 3.95);
    EXPECT_TRUE(respawner);
    stepTo(started + 4.05);
    EXPECT_FALSE(respawner);
    EXPECT_EQ(orcs().size(), 1u) << "the creature lives on";
}

TEST_F(RespawnTest, CreaturesLandInTheSquareTowardPositiveXAndZ) {
    std::string objects = std::string("[") + kPoint;
    // With uniform offsets, the chance that all 24 stay within the lower half on one axis is 1 in
    // 2^24, about 17 million, so the spread checks below hardly ever fail by luck.
    for (int i = 0; i < 24; ++i)
        objects +=
            R"(, {"name": "R)" + std::to_string(i) +
            R"(", "components": [{"type": "RespawnMonsterC", "enemy": "template:Orc", "delay": 0.5}]})";
    const double started = start(objects + "]");
    // The delay here is 0.5, so this is just after the creatures come. Their respawners have names
    // beginning with R and are not counted.
    stepTo(started + 0.55);
    ASSERT_EQ(orcs().size(), 24u);
    float farthestX = 0.0f, farthestZ = 0.0f;
    for (engine::GameObject* orc : orcs()) {
        const engine::Vec3 offset = orc->transform().position() - engine::Vec3(10, 2, -5);
        EXPECT_GE(offset.x, 0.0f);
        EXPECT_LE(offset.x, 10.0f);
        EXPECT_GE(offset.z, 0.0f);
        EXPECT_LE(offset.z, 10.0f);
        EXPECT_FLOAT_EQ(offset.y, 0.0f);
        farthestX = std::max(farthestX, offset.x);
        farthestZ = std::max(farthestZ, offset.z);
    }
    EXPECT_GT(farthestX, 5.0f) << "the offsets spread over the square";
    EXPECT_GT(farthestZ, 5.0f);
}

TEST_F(RespawnTest, WithoutSpawnPointsNothingComesAndTheRespawnerGoesAtDelayPlusOne) {
    // No object is tagged Elsewhere. The point in the scene has the tag SpawnPoint, which the
    // other tests find without setting pointName.
    const double started = start(R"([{"name": "Respawn", "components": [
        {"type": "RespawnMonsterC", "enemy": "template:Orc", "pointName": "Elsewhere"}]}, )" +
                                 std::string(kPoint) + "]");
    engine::Ref<engine::GameObject> respawner = object("Respawn");
    stepTo(started + 3.95);
    EXPECT_TRUE(respawner);
    stepTo(started + 4.05);
    EXPECT_FALSE(respawner);
    EXPECT_TRUE(orcs().empty()) << "a point's name is not its tag";
}

TEST_F(RespawnTest, APointRemovedDuringTheWaitCreatesNothing) {
    const double started = start(std::string("[") + kPoint + R"(, {"name": "Respawn", "components": [
        {"type": "RespawnMonsterC", "enemy": "template:Orc"}]}])");
    engine::Ref<engine::GameObject> respawner = object("Respawn");
    // The point goes after the respawner's first frame but before its delay ends, so a creature
    // appears only if a point still exists when the wait is over. The respawner must leave on time
    // all the same.
    hw.world().Destroy(*object("Point"));
    stepTo(started + 3.1);
    EXPECT_TRUE(orcs().empty());
    stepTo(started + 4.05);
    EXPECT_FALSE(respawner);
}

TEST_F(RespawnTest, ARespawnerWithoutACreatureIsAFaultOfTheScene) {
    test::expectOneProblemNaming(
        problemsOf(R"([{"name": "Respawn", "components": [{"type": "RespawnMonsterC"}]}])"), "Broken.json",
        {"Respawn", "RespawnMonsterC.enemy"});
}
