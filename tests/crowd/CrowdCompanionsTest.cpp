/*
 * Checks the small behaviours around the crowd: a gate that wakes waiting runners, a route that
 * renames its waypoints, pushes called by name, and textures handed out to materials. Each test
 * loads its objects on top of the base scene, steps once so that set-up has run, then acts and
 * reads the result from the components, the world's log or the shared assets. Where several inputs
 * follow one rule, a parameter list supplies them, and its text also goes into the scene, the
 * message or the test's name.
 */
#include "crowd/AllySkins.h"
#include "crowd/CivlianRunner.h"
#include "crowd/EnemPhase.h"
#include "crowd/MentalRunner.h"
#include "crowd/WayNames.h"
#include "tests/crowd/CrowdFixture.h"

namespace {

using engine::Vec3;

class CompanionsTest : public CrowdTest {};

// A wave trigger with two runners behind it, their behaviours off, and visitors of each tag.
class WaveTest : public CrowdTest, public ::testing::WithParamInterface<std::string> {
protected:
    WaveTest() {
        std::string wave = circuit("Loop", {{-5, 0, 0}, {5, 0, 0}});
        for (const auto& [name, x] : {std::pair{"Runner A", -3.0f}, std::pair{"Runner B", 3.0f}})
            wave += "," + placed("CrowdRunner", name, {x, 0, -5},
                                 R"({"type": "MentalRunner", "_way": "@Loop", "enabled": false})");
        // The visitors hang at height 300, clear of the gate and of the shot parked at 200, so
        // they take part only when a test passes their collider to the gate.
        for (const char* tag : {"Player", "Action", "Enemy", "Untagged"})
            wave += std::string(R"(, {"name": "Visitor )") + tag + R"(", "tag": ")" + tag +
                    R"(", "position": [0, 300, 0], "components": [{"type": "BoxCollider"}]})";
        load(wave + R"(, {"name": "Gate", "position": [0, 0, 20], "components": [
            {"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 4]},
            {"type": "EnemPhase", "nextEnemies": ["@Runner A", "@Runner B"]}]})");
        hw.step();
    }
    MentalRunner& runner(const char* name) { return *object(name).GetComponent<MentalRunner>(); }
};

TEST_P(WaveTest, OnlyTheBullWakesTheNextWave) {
    // One expectation serves all four tags: with Player both runners must be enabled and started,
    // with the others neither.
    const bool isBull = GetParam() == "Player";
    get<EnemPhase>("Gate").OnTriggerEnter(colliderOf("Visitor " + GetParam()));
    hw.step();
    for (const char* name : {"Runner A", "Runner B"}) {
        EXPECT_EQ(runner(name).enabled(), isBull) << name;
        EXPECT_EQ(runner(name).started(), isBull) << name << " runs its set-up before its first step";
    }
    // Both runners use Loop and each renames its points on starting, so Runner B's name replaces
    // Runner A's. If neither woke, the first point keeps the name P0 that circuit() gave it.
    EXPECT_EQ(object("Loop").transform().children()[0]->gameObject().name, isBull ? "Runner B Way0" : "P0")
        << "the runner that ran last names a shared circuit";
}

INSTANTIATE_TEST_SUITE_P(Tags, WaveTest, ::testing::Values("Player", "Action", "Enemy", "Untagged"));

// A plain test on a parameterised fixture, which works only as long as neither it nor the
// fixture's constructor calls GetParam().
TEST_F(WaveTest, ASleepingRunnerReactsToNothing) {
    engine::Transform& shotAt = object("Shot").transform();
    // One unit above the runner's position, so the shot overlaps its body and not just its feet.
    const Vec3 onRunner = object("Runner A").transform().position() + Vec3(0, 1, 0);
    shotAt.setPosition(onRunner);
    hw.step(3);
    EXPECT_FALSE(runner("Runner A").isDead);
    EXPECT_EQ(controller()._runninCounter, 0);

    // Awake, the same shot in the same place knocks it down.
    get<EnemPhase>("Gate").OnTriggerEnter(colliderOf("Visitor Player"));
    // The shot already overlaps the runner, so it is taken away for three steps and brought back,
    // to meet the woken runner as a new arrival.
    shotAt.setPosition({0, 200, 0});
    hw.step(3);
    shotAt.setPosition(onRunner);
    hw.step(3);
    EXPECT_TRUE(runner("Runner A").isDead);
    EXPECT_EQ(controller()._runninCounter, 1);
}

TEST_F(CompanionsTest, WayNamesPrefixesItsWaypointsWithItsOwnName) {
    load(R"({"name": "Route A", "components": [{"type": "WayNames"}], "children": [
               {"name": "P1"}, {"name": "P2", "children": [{"name": "Deep"}]}]})");
    hw.step();
    auto& names = get<WayNames>("Route A");
    // An assertion, because the next lines index the list and must not run if it is shorter.
    ASSERT_EQ(names._wayPoints.size(), 2u);
    EXPECT_EQ(names._wayPoints[0]->name, "Route A P1");
    EXPECT_EQ(names._wayPoints[1]->name, "Route A P2");
    // The path uses the new name of P2 but the old name of Deep, so it resolves only if the
    // renaming stopped at the first level.
    EXPECT_NE(hw.world().findByPath("Route A/Route A P2/Deep"), nullptr) << "only direct children";
}

// The operation's text is at once the message sent, the entry expected in the log and the name of
// the test.
struct CivilianPushCase {
    const char* operation;
    Vec3 direction;
};

void PrintTo(const CivilianPushCase& c, std::ostream* os) {
    *os << c.operation;
}

class CivilianTest : public CrowdTest, public ::testing::WithParamInterface<CivilianPushCase> {};

TEST_P(CivilianTest, EachOperationStoresItsDirectionAndLogsItsName) {
    const CivilianPushCase& c = GetParam();
    // Turned to face +x, so its forward's x is 1.
    load(R"({"name": "Civilian", "rotation": [0, 90, 0], "components": [{"type": "CivlianRunner"}]})");
    hw.step();
    auto& civilian = get<CivlianRunner>("Civilian");
    object("Civilian").SendMessage(c.operation); // as an animation event calls it
    // Compared with a tolerance because a quarter turn in floating point leaves tiny remainders
    // where an exact 0 or 1 is expected.
    EXPECT_NEAR(civilian.a, c.direction.x, 1e-5f);
    EXPECT_NEAR(civilian.bb, c.direction.y, 1e-5f);
    EXPECT_NEAR(civilian.c, c.direction.z, 1e-5f);
    EXPECT_NEAR(glm::distance(civilian.dir, c.direction), 0.0f, 1e-5f);
    EXPECT_TRUE(hw.world().log().contains(c.operation));
}

INSTANTIATE_TEST_SUITE_P(Operations, CivilianTest,
                         ::testing::Values(CivilianPushCase{"ForceLeft", {5, 2.5f, 0}},
                                           CivilianPushCase{"ForceForward", {1, 2.5f, 0}},
                                           CivilianPushCase{"ForceJump", {0, 3.5f, 0}}),
                         [](const auto& info) { return std::string(info.param.operation); });

}

namespace {

// The first two counts say how much of the four-entry name tables goes into the scene. Dressed
// materials are counted from index 0, so a count of 1 means only bull_skin changes.
struct DressCase {
    const char* name;
    int materials, textures;
    int dressed; // how many materials take their texture
};

void PrintTo(const DressCase& c, std::ostream* os) {
    *os << c.name;
}

class AllySkinsTest : public CrowdTest, public ::testing::WithParamInterface<DressCase> {};

TEST_P(AllySkinsTest, PutsEachTextureOnTheMaterialOfItsIndex) {
    const DressCase& c = GetParam();
    const char* materials[] = {"bull_skin", "bull_shirt", "bull_pants", "bull_horn"};
    const char* textures[] = {"skin_03", "shirt_01", "skin_05", "skin_07"};
    // Fetches the material from the world's assets by name on each call, so the loops before and
    // after loading look at the same shared asset.
    auto material = [&](int i) { return hw.world().assets().get<engine::Material>(materials[i]); };
    std::string materialList, textureList;
    // Holds the old textures by shared pointer, which keeps them alive, so the later comparison is
    // one of identity.
    std::vector<std::shared_ptr<engine::Texture>> before;
    for (int i = 0; i < 4; ++i) {
        // Only entries after the first get a comma in front. ShortLists gives two materials,
        // bull_skin and bull_shirt, but the single texture skin_03.
        if (i < c.materials) materialList += std::string(i ? ", " : "") + "\"asset:" + materials[i] + "\"";
        if (i < c.textures) textureList += std::string(i ? ", " : "") + "\"asset:" + textures[i] + "\"";
        before.push_back(material(i)->mainTexture);
    }
    load(R"({"name": "Ally", "components": [{"type": "AllySkins", "myMaterial": [)" + materialList +
         R"(], "myTexture": [)" + textureList + "]}]}");
    hw.step();
    for (int i = 0; i < 4; ++i) {
        const auto now = material(i)->mainTexture;
        // In OnlyTheFirstThree, bull_horn keeps its texture although skin_07 is listed for it; in
        // ShortLists, bull_shirt keeps its own for want of a partner.
        if (i < c.dressed)
            EXPECT_EQ(now->name, textures[i]) << materials[i];
        else
            EXPECT_EQ(now, before[i]) << materials[i] << " keeps its texture";
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, AllySkinsTest,
                         ::testing::Values(DressCase{"OnlyTheFirstThree", 4, 4, 3},
                                           DressCase{"ShortLists", 2, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}
