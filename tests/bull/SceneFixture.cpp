/*
 * Prepares a temporary content folder and a headless world for scene tests, and steps that world
 * by simulated time.
 */
#include "tests/bull/SceneFixture.h"

// The templates are written inside hw's initialiser so they exist before the world receives the
// folder; this relies on content being declared before hw.
SceneTest::SceneTest()
    : content(), hw([this] {
          content.write("templates/Spark.json", R"({"objects": [{"name": "Spark"}]})");
          content.write("templates/Boom.json", R"({"objects": [{"name": "Boom"}]})");
          return content.path();
      }()) {}

void SceneTest::scene(const std::string& objects) {
    content.write("scenes/Test.json", R"({"objects": )" + objects + "}");
    hw.load("Test");
    hw.step();
}

std::vector<engine::GameObject*> SceneTest::copies(const std::string& name) {
    std::vector<engine::GameObject*> found;
    for (engine::GameObject* o : hw.world().roots())
        if (o->name == name + " (Clone)") found.push_back(o);
    return found;
}

// The 1e-6 absorbs rounding in summed frame times, which could otherwise cost an extra frame.
void SceneTest::stepUntil(double since, double seconds) {
    while (now() < since + seconds - 1e-6)
        hw.step();
}
