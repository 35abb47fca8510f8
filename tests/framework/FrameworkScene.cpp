/*
 * Writes the JSON a test supplies into a temporary content folder and loads it into a headless
 * world, with helpers to look up objects and let time pass.
 */
#include "tests/framework/FrameworkScene.h"

#include "platform/framework/AttackController.h"

#include <stdexcept>

// The folder has to exist before the world, which is built on its path.
FrameworkScene::FrameworkScene() : content(), hw(content.path()) {
    engine::AttackController::mainCam = nullptr;
}

FrameworkScene::~FrameworkScene() {
    engine::AttackController::mainCam = nullptr;
}

void FrameworkScene::writeTemplate(const std::string& name, const std::string& objects) {
    content.write("templates/" + name + ".json", R"({"objects": )" + objects + "}");
}

void FrameworkScene::scene(const std::string& objects, const std::string& name) {
    content.write("scenes/" + name + ".json", R"({"objects": )" + objects + "}");
    hw.load(name);
    hw.step();
}

engine::GameObject& FrameworkScene::object(const std::string& path) {
    engine::GameObject* found = hw.world().findByPath(path);
    // Throwing names the missing path instead of letting the test use a null pointer.
    if (!found) throw std::runtime_error("no object at " + path);
    return *found;
}

void FrameworkScene::stepFor(double seconds) {
    hw.stepSeconds(seconds);
}
