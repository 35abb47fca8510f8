#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Placement in the object hierarchy. Every scene object has exactly one, as its first component.
class Transform final : public Component {
    COMPONENT(Transform)

public:
    Vec3 localPosition{0.0f};
    Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale{1.0f};

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    // Keeps the world placement unless `keepWorld` is false.
    void SetParent(Transform* newParent, bool keepWorld = true);
    // The child at a "/"-separated path of names below this one; null when none.
    Transform* Find(const std::string& path) const;

    Mat4 localToWorld() const;
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& world);
    void setRotation(const Quat& world);
    Vec3 forward() const { return rotation() * kForward; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 eulerAngles() const { return toEulerDegrees(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(eulerDegrees(degrees)); }

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }
    void Translate(const Vec3& world) { setPosition(position() + world); }
    // Turns by Euler degrees about the object's own axes.
    void Rotate(const Vec3& degrees) { localRotation = localRotation * eulerDegrees(degrees); }
    void LookAt(const Vec3& worldTarget, const Vec3& up = kUp);

    // The "/"-separated names from the root down to this object.
    std::string path() const;

private:
    friend class GameObject;
    friend class World;

    // The world placement as last worked out, with what it was worked out from: this object's local
    // placement and its parent's stamp (a new parent throws it away). The local fields are written directly
    // all over the game, so a read compares them with the ones kept instead of trusting a dirty flag; that is
    // a few compares a level where a fresh walk builds and multiplies a matrix a level. The values
    // are made by the same operations in the same order as that walk, so they are its values exactly.
    struct WorldPlacement {
        WorldPlacement() = default;
        // A copied transform works its placement out afresh.
        WorldPlacement(const WorldPlacement&) {}
        WorldPlacement& operator=(const WorldPlacement&) {
            valid = false;
            return *this;
        }

        Mat4 matrix{1.0f};
        Mat4 inverse{1.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 position{0.0f};
        Vec3 scale{1.0f};
        Vec3 fromPosition{0.0f};
        Quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 fromScale{1.0f};
        std::uint64_t fromParentStamp = 0;
        // Changes each time the placement is worked out again, so that children see it.
        std::uint64_t stamp = 0;
        bool valid = false;
        bool hasMatrix = false; // with the position
        bool hasInverse = false;
    };
    // Checked up the parents, with the rotation and scale.
    const WorldPlacement& placement() const;
    // The same, with the matrix and the position.
    const WorldPlacement& placementWithMatrix() const;
    const WorldPlacement& withMatrix() const;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable WorldPlacement placement_;
};

}
