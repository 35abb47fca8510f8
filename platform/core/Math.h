#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// A linear RGBA colour, each channel 0..1. Scene files give it as [r, g, b(, a)] or "#rrggbb(aa)".
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const Color&) const = default;
};

// The game's axes: +Z forward, +Y up, +X right.
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

// Euler angles in degrees, applied Z, then X, then Y (roll, pitch, yaw), as scene files give them.
Quat eulerDegrees(const Vec3& degrees);
Vec3 toEulerDegrees(const Quat& rotation);

// A rotation whose forward is `forward` and whose up is as close to `up` as it can be.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);

float moveTowards(float current, float target, float maxDelta);
float lerp(float a, float b, float t);
float clamp01(float value);

}
