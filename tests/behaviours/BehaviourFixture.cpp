/*
 * Gives behaviour tests a world fed from a temporary folder, writing JSON there before loading it,
 * and keeps static state from leaking between tests.
 */
#include "tests/behaviours/BehaviourFixture.h"

#include "behaviours/GlobalConditionC.h"
#include "behaviours/SpawnPlayerC.h"
#include "platform/framework/AttackController.h"

// The comma expression clears the statics before the world is built; content must be declared
// before hw, which takes its path.
BehaviourTest::BehaviourTest() : content(), hw((clearSharedState(), content.path())) {}

BehaviourTest::~BehaviourTest() {
    clearSharedState();
}

void BehaviourTest::clearSharedState() {
    engine::AttackController::mainCam = nullptr;
    GlobalConditionC::mainPlayer = nullptr;
    GlobalConditionC::freezePlayer = false;
    SpawnPlayerC::onLoadGame = false;
}

void BehaviourTest::writeTemplate(const std::string& name, const std::string& objects) {
    content.write("templates/" + name + ".json", R"({"objects": )" + objects + "}");
}

void BehaviourTest::scene(const std::string& objects, const std::string& name) {
    content.write("scenes/" + name + ".json", R"({"objects": )" + objects + "}");
    hw.load(name);
}

std::vector<std::string> BehaviourTest::problemsOf(const std::string& objects) {
    return hw.problemsLoading(content, "Broken", R"({"objects": )" + objects + "}");
}

void BehaviourTest::stepTo(double time) {
    // The small margin keeps rounding in the summed time from costing an extra frame.
    while (now() < time - 1e-6)
        hw.step();
}
