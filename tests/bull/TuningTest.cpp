/*
 * Loads small JSON scenes with gameplay components and checks the effects that can be seen from
 * outside: saved preferences, bar fills, log lines, velocities, hit counts and transforms. Helpers
 * build the repeated JSON, and the fixture reads the results back through the headless world. The
 * scene helper has already run one frame when it returns, so the expectations and frame counts
 * start from that point.
 */
#include "bull/PlayerHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "tests/bull/HitCounter.h"
#include "tests/bull/SceneFixture.h"

#include <algorithm>

namespace {

// One fill value feeds all three p_ fields, so a single number can be expected on each bar. The
// "@Bars/..." references resolve only in a scene that also holds kBars.
std::string marker(const std::string& name, bool active, float speed, float force, float fill) {
    const std::string bar = R"({"type": "Image", "fillMethod": "horizontal"})";
    const std::string f = std::to_string(fill);
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") + R"(,
        "components": [{"type": "PlayerAttackSpeed", "playermaxSpeed": )" +
           std::to_string(speed) + R"(, "hitForce": )" + std::to_string(force) + R"(, "p_attack": )" + f +
           R"(, "p_run": )" + f + R"(, "phit": )" + f +
           R"(, "attackBarLimit": "@Bars/Attack", "hitpowerLimit": "@Bars/Hit",
           "runspeed": "@Bars/Run"}]})";
}

const char* kBars = R"({"name": "Bars", "components": [{"type": "Canvas"}], "children": [
    {"name": "Attack", "components": [{"type": "Image", "fillMethod": "horizontal"}]},
    {"name": "Hit", "components": [{"type": "Image", "fillMethod": "horizontal"}]},
    {"name": "Run", "components": [{"type": "Image", "fillMethod": "horizontal"}]}]})";

class TuningTest : public SceneTest {
protected:
    // The two preferences are compared exactly because the tests use whole numbers, which a float
    // holds without rounding. The fills get a small tolerance.
    void expectTuning(float speed, float force, float fill) {
        EXPECT_EQ(hw.prefs().GetFloat("maxSpeed"), speed);
        EXPECT_EQ(hw.prefs().GetFloat("f_Force"), force);
        for (const char* bar : {"Bars/Attack", "Bars/Hit", "Bars/Run"})
            EXPECT_NEAR(get<engine::Image>(bar).fillAmount(), fill, 1e-6f) << bar;
    }
    // Counts whole-line matches, so a longer message that merely contains the text is not counted.
    int logged(const std::string& line) {
        const auto& lines = hw.world().log().lines();
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.text == line; }));
    }
};

}

TEST_F(TuningTest, ShowingATuningPanelSavesItsSkinsValuesAndTheLastShownWins) {
    // Swift starts active and Heavy inactive, so after loading the values must be Swift's 12, 300
    // and 0.25, although Heavy comes later in the list.
    scene("[" + std::string(kBars) + "," + marker("Swift", true, 12, 300, 0.25f) + "," +
          marker("Heavy", false, 8, 900, 0.75f) + "]");
    expectTuning(12, 300, 0.25f);
    object("Heavy")->SetActive(true);
    expectTuning(8, 900, 0.75f);
    // Hiding Heavy must not be what brings Swift's values back, so Swift is hidden and shown
    // again. No frame is stepped in between: the values have to change within SetActive itself.
    object("Heavy")->SetActive(false);
    object("Swift")->SetActive(false);
    object("Swift")->SetActive(true);
    expectTuning(12, 300, 0.25f);
}

TEST_F(TuningTest, ATuningPanelNeedsItsThreeBars) {
    // One bar is explicitly null and the other two are left out. Both forms count as missing,
    // which gives the three problems.
    const auto file = content.write("scenes/Broken.json", R"({"objects": [{"name": "Panel",
        "components": [{"type": "PlayerAttackSpeed", "attackBarLimit": null}]}]})");
    const std::vector<std::string> problems = hw.world().loader().check(file);
    EXPECT_EQ(problems.size(), 3u);
}

TEST_F(TuningTest, APushLastsItsTimeFromItsFirstFrameAlongTheBullsBackAndLogsOkEachFrame) {
    // A yaw of 90 degrees turns the bull's forward axis to +x, so a push along its back goes
    // towards -x. Gravity is off on both bodies, which leaves the push as the only expected source
    // of velocity.
    scene(R"([{"name": "Bull", "tag": "Player", "rotation": [0, 90, 0]},
        {"name": "Dummy", "position": [0, 5, 0], "components": [{"type": "Rigidbody", "useGravity": false},
           {"type": "PlayerHit", "forcec": 10, "isActiveforce": true, "tt": 0.5}]},
        {"name": "Calm", "position": [5, 5, 0], "components": [{"type": "Rigidbody", "useGravity": false},
           {"type": "PlayerHit", "forcec": 10, "isActiveforce": false, "tt": 0.5}]}])");
    const double first = now(); // the first frame pushed already
    auto& push = get<PlayerHit>("Dummy");
    // Starts at 1 because the frame run by scene() has pushed and logged before the loop begins.
    int pushingFrames = 1;
    while (push.isActiveforce) {
        EXPECT_LT(now(), first + 0.5 + 1e-6) << "still pushing after its time";
        hw.step();
        ++pushingFrames;
    }
    EXPECT_GE(now(), first + 0.5 - 1e-6) << "stopped early";
    EXPECT_EQ(logged("Ok"), pushingFrames);

    // The velocity is sampled only after these steps; taken earlier, it would miss the last force
    // and the comparison a second later would fail.
    hw.step(2); // the last frame's force arrives with the next physics step
    const engine::Vec3 v = get<engine::Rigidbody>("Dummy").velocity();
    EXPECT_LT(v.x, -1.0f) << "pushed along the bull's backward axis";
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
    hw.stepSeconds(1.0);
    EXPECT_LT(glm::distance(get<engine::Rigidbody>("Dummy").velocity(), v), 1e-3f) << "the push is over";
    // "Done" must appear as often as "Ok" did, so the extra second also gives the routines begun
    // in the last pushing frames time to finish.
    EXPECT_EQ(logged("Done"), pushingFrames) << "every routine ends";
    EXPECT_EQ(get<engine::Rigidbody>("Calm").velocity(), engine::Vec3(0.0f)) << "a clear flag never pushes";
}

TEST_F(TuningTest, SendMRelaysItsCallToEnemiesOnly) {
    // The type has to be registered before the scene loads, because the scene's JSON refers to it
    // by name.
    hw.world().types().add<HitCounter>();
    // The bodies get no position, so they start where the gate is, inside its 4x4x4 trigger. Being
    // kinematic, they stay there instead of falling or pushing each other out.
    auto body = [](const std::string& name, const std::string& tag, bool counter) {
        return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "components": [
            {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "size": [1, 1, 1]})" +
               (counter ? R"(, {"type": "HitCounter"})" : "") + "]}";
    };
    // Ghost has the right tag but no HitCounter: relaying to an object without a receiver must not
    // log an error.
    scene("[" + std::string(R"({"name": "Gate", "components": [{"type": "BoxCollider", "isTrigger": true,
              "size": [4, 4, 4]}, {"type": "SendM", "msgeFunc": "Knock"}]})") +
          "," + body("Orc", "Enemy", true) + "," + body("Ghost", "Enemy", false) + "," +
          body("Bull", "Player", true) + "," + body("Rock", "Untagged", true) + "]");
    // 0.2 s spans about ten fixed steps of 0.02 s, so a count of exactly 1 also shows that the
    // call is not repeated while the overlap lasts.
    hw.stepSeconds(0.2);
    EXPECT_EQ(get<HitCounter>("Orc").knocks, 1);
    EXPECT_EQ(get<HitCounter>("Bull").knocks, 0);
    EXPECT_EQ(get<HitCounter>("Rock").knocks, 0);
    for (const auto& line : hw.world().log().lines())
        EXPECT_NE(line.level, engine::Log::Level::Error) << line.text;
}

TEST_F(TuningTest, MyPosKeepsItsObjectOnTheFollowedOneEveryFrame) {
    scene(R"([{"name": "Leader", "position": [1, 2, 3], "rotation": [0, 30, 0]},
              {"name": "Follower", "components": [{"type": "MyPos", "mm": "@Leader"}]}])");
    engine::Transform& leader = object("Leader")->transform();
    engine::Transform& follower = object("Follower")->transform();
    EXPECT_LT(glm::distance(follower.position(), engine::Vec3(1, 2, 3)), 1e-5f);
    // Both position and rotation change after the first frame, so a follower that copied its
    // target just once at the start would fail here.
    leader.setPosition({-4, 0, 9});
    leader.setRotation(engine::eulerDegrees({0, -60, 0}));
    hw.step();
    EXPECT_LT(glm::distance(follower.position(), leader.position()), 1e-5f);
    EXPECT_LT(glm::distance(follower.forward(), leader.forward()), 1e-5f);
}
