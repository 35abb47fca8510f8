/*
 * Gives the navigation tests a headless world with a floor, and helpers to add obstacles and
 * runners and to let time pass. The constructor does not build the mesh: each test does so itself,
 * usually after placing what should shape it.
 */
#pragma once

#include "tests/support/HeadlessWorld.h"

#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavWalkable.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

// A world with a walkable floor 30 x 30 (its top at y = 0), stepped one fixed step (0.02 s) per frame.
class NavTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    NavTest() {
        engine::GameObject& floor = world().createObject("Floor");
        floor.transform().localPosition = engine::Vec3(0, -0.5f, 0);
        floor.AddComponent<engine::BoxCollider>().size = engine::Vec3(30, 1, 30);
        floor.AddComponent<engine::NavWalkable>();
    }

    engine::World& world() { return hw.world(); }
    engine::Navigation& navigation() { return *world().system<engine::Navigation>(); }
    void steps(int count) {
        for (int i = 0; i < count; ++i)
            world().step(kStep);
    }
    // Adding a half rounds to the nearest step, so 0.5 seconds gives 25 steps even if the division
    // lands slightly below.
    void seconds(float s) { steps(static_cast<int>(s / kStep + 0.5f)); }

    // The position is the box's centre: a box 2 high must be placed at y = 1 to stand on the
    // floor.
    engine::BoxCollider& obstacle(const engine::Vec3& position, const engine::Vec3& size) {
        engine::GameObject& o = world().createObject("Obstacle");
        o.transform().localPosition = position;
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.size = size;
        return box;
    }
    // A runner: an agent on an object with a capsule and a rigid body, as the crowd's people are made.
    engine::NavMeshAgent& runner(const std::string& name, const engine::Vec3& position) {
        engine::GameObject& o = world().createObject(name);
        o.transform().localPosition = position;
        auto& capsule = o.AddComponent<engine::CapsuleCollider>();
        // Lifts the capsule off the object's origin, so a runner is placed by the point where it
        // stands.
        capsule.center = engine::Vec3(0, 1, 0);
        capsule.radius = 0.4f;
        o.AddComponent<engine::Rigidbody>();
        return o.AddComponent<engine::NavMeshAgent>();
    }
    static engine::Vec3 at(const engine::Component& c) { return c.transform().position(); }
    // Leaves height out, since the mesh may lie slightly above or below the floor.
    static float flatDistance(const engine::Vec3& a, const engine::Vec3& b) {
        return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
    }

    test::HeadlessWorld hw;
};
