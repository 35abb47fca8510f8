#pragma once

#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>
#include <string>

// A world on a temporary content folder: each test writes its own small scene and templates. The
// state the behaviours share across scenes (the framework's camera and player, the spawners' load
// flag, the mount flag) starts clear in every test and is cleared again after it.
class BehaviourTest : public ::testing::Test {
protected:
    BehaviourTest();
    ~BehaviourTest() override;

    void writeTemplate(const std::string& name, const std::string& objects);
    // Loads a scene of the given objects (a JSON list) called NAME, without running a frame.
    void scene(const std::string& objects, const std::string& name = "Test");
    std::vector<std::string> problemsOf(const std::string& objects);
    engine::GameObject* object(const std::string& path) { return hw.world().findByPath(path); }
    template <class T> T& get(const std::string& path) {
        engine::GameObject* o = object(path);
        if (!o) throw std::runtime_error("no object at " + path);
        T* c = o->GetComponent<T>();
        if (!c) throw std::runtime_error("no component of that type at " + path);
        return *c;
    }
    double now() { return hw.world().time().time; }
    // Steps whole frames until game time reaches `time`.
    void stepTo(double time);

public:
    static void clearSharedState();

protected:
    test::TempDir content;
    test::HeadlessWorld hw;
};
