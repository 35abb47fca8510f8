#pragma once

#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>
#include <string>

// A world on a temporary content folder: each test writes the objects of its own small scene.
// The templates "Spark" (a hit effect) and "Boom" (a bomb effect) are there for projectiles.
class SceneTest : public ::testing::Test {
protected:
    SceneTest();

    // Loads a scene of the given objects (a JSON list) and runs its first frame.
    void scene(const std::string& objects);
    engine::GameObject* object(const std::string& path) { return hw.world().findByPath(path); }
    template <class T> T& get(const std::string& path) {
        engine::GameObject* o = object(path);
        EXPECT_NE(o, nullptr) << path;
        T* c = o->GetComponent<T>();
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }
    // Root copies of template or object NAME.
    std::vector<engine::GameObject*> copies(const std::string& name);
    double now() { return hw.world().time().time; }
    void stepUntil(double since, double seconds);

    test::TempDir content;
    test::HeadlessWorld hw;
};
