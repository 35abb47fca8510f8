/*
 * Gives each physics test its own headless world, together with helpers to fill it, advance it and
 * read it back. A test usually builds objects with box() and ball(), runs them with steps() or
 * seconds(), and then looks at positions through at() and at contacts through log(). The builders
 * return the collider or the body, from which the object and its other components can be reached.
 */
#pragma once

#include "tests/physics/ContactLog.h"
#include "tests/support/HeadlessWorld.h"

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

// A world with physics, stepped one fixed step (0.02 s) per frame, and helpers that build small scenes.
class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    engine::World& world() { return hw.world(); }
    engine::Physics& physics() { return *world().system<engine::Physics>(); }
    void steps(int count) {
        for (int i = 0; i < count; ++i)
            world().step(kStep);
    }
    // Adding a half rounds to the nearest whole step; plain truncation could lose one when a
    // quotient such as 1.6 / 0.02 comes out just under 80.
    void seconds(float s) { steps(static_cast<int>(s / kStep + 0.5f)); }

    engine::GameObject& object(const std::string& name, const engine::Vec3& position) {
        engine::GameObject& o = world().createObject(name);
        o.transform().localPosition = position;
        return o;
    }
    // A box collider (a trigger when asked) with a contact log.
    engine::BoxCollider& box(const std::string& name, const engine::Vec3& position, const engine::Vec3& size,
                             bool trigger = false) {
        engine::GameObject& o = object(name, position);
        o.AddComponent<ContactLog>();
        auto& c = o.AddComponent<engine::BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return c;
    }
    // A dynamic ball with a contact log.
    engine::Rigidbody& ball(const std::string& name, const engine::Vec3& position, float radius = 0.5f,
                            bool gravity = true) {
        engine::GameObject& o = object(name, position);
        o.AddComponent<ContactLog>();
        o.AddComponent<engine::SphereCollider>().radius = radius;
        auto& body = o.AddComponent<engine::Rigidbody>();
        body.useGravity = gravity;
        return body;
    }
    // Dereferences the lookup without a check, so the object must carry a ContactLog. box() and
    // ball() add one; object() does not.
    static ContactLog& log(const engine::Component& c) { return *c.gameObject().GetComponent<ContactLog>(); }
    static engine::Vec3 at(const engine::Component& c) { return c.transform().position(); }

    test::HeadlessWorld hw;
};
