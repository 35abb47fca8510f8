#pragma once

#include "gameflow/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// A small play scene for the people of a level: the game controller with the panels its check asks
// for, a walkable ground, the bull ("Player", near the middle, so a downed runner stays down; no
// collider, so it touches nothing by itself) and a shot ("Action", parked high above the ground, so
// only a test delivers it). Tests add their own objects; the templates are the game's own.
class CrowdTest : public ::testing::Test {
protected:
    CrowdTest();
    ~CrowdTest() override;

    // Loads the base scene with `objects` (object descriptions, comma separated) added.
    void load(const std::string& objects);
    // What the loader finds wrong with the base scene plus `objects`; empty when it loads.
    std::vector<std::string> problemsOf(const std::string& objects);

    engine::GameObject& object(const std::string& path);
    template <class T> T& get(const std::string& path) {
        T* found = object(path).GetComponent<T>();
        if (!found) ADD_FAILURE() << path << " has no such component";
        return *found;
    }
    engine::Collider& colliderOf(const std::string& path) { return get<engine::Collider>(path); }
    engine::Collider& shot() { return colliderOf("Shot"); }

    GameController& controller() { return *GameController::ins; }
    void startPlay() { controller().Func_SetControll(true); }
    void placeBull(const engine::Vec3& position);
    // Exactly one frame holding exactly one physics step.
    void physicsFrame();

    test::TempDir content;
    test::HeadlessWorld hw;
};

// Scene text: a circuit of waypoints (the game's waypoint template) under a container.
std::string circuit(const std::string& name, const std::vector<engine::Vec3>& points);
// Scene text: a copy of `templateName` called `name` at `position`, with `component` overridden.
std::string placed(const std::string& templateName, const std::string& name, const engine::Vec3& position,
                   const std::string& component = "");
std::string vec(const engine::Vec3& v);
