#pragma once

// The navigation benchmarks' ground: a 100 x 100 floor with 16 box obstacles, random free points on
// it, and when an agent counts as arrived.

#include "platform/core/World.h"
#include "platform/nav/NavWalkable.h"
#include "platform/physics/BoxCollider.h"

#include <cmath>
#include <random>

namespace bench {

using engine::Vec3;

inline constexpr float kStep = 0.02f;
inline constexpr float kObstacles[] = {-30.0f, -10.0f, 10.0f, 30.0f};

// The floor and obstacles, and random free points on it.
struct Field {
    static void build(engine::World& world) {
        engine::GameObject& floor = world.createObject("Floor");
        floor.transform().localPosition = Vec3(0, -0.5f, 0);
        floor.AddComponent<engine::BoxCollider>().size = Vec3(100, 1, 100);
        floor.AddComponent<engine::NavWalkable>();
        for (float x : kObstacles)
            for (float z : kObstacles) {
                engine::GameObject& o = world.createObject("Block");
                o.transform().localPosition = Vec3(x, 1, z);
                o.AddComponent<engine::BoxCollider>().size = Vec3(4, 2, 4);
            }
    }
    static Vec3 point(std::mt19937& random) {
        std::uniform_real_distribution<float> across(-45.0f, 45.0f);
        for (;;) {
            const Vec3 p(across(random), 0.0f, across(random));
            bool free = true;
            for (float x : kObstacles)
                for (float z : kObstacles)
                    free = free && (std::abs(p.x - x) > 3.0f || std::abs(p.z - z) > 3.0f);
            if (free) return p;
        }
    }
};

inline bool arrived(const Vec3& at, const Vec3& target) {
    return glm::length(engine::Vec2(at.x - target.x, at.z - target.z)) < 1.0f;
}

}
