#pragma once

#include "platform/core/World.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>
#include <string>

// A world on a temporary content folder for scenes written by the test. The framework's camera
// reference is cleared before and after each test: it is shared across scenes on purpose.
class FrameworkScene : public ::testing::Test {
protected:
    FrameworkScene();
    ~FrameworkScene() override;

    void writeTemplate(const std::string& name, const std::string& objects);
    // Loads a scene of the given objects (a JSON list) and runs its first frame.
    void scene(const std::string& objects, const std::string& name = "Test");
    engine::GameObject& object(const std::string& path);
    template <class T> T& get(const std::string& path) { return *object(path).GetComponent<T>(); }
    double now() { return hw.world().time().time; }
    void stepFor(double seconds);

    test::TempDir content;
    test::HeadlessWorld hw;
};
