#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {

class Collider;
class GameObject;

// Where a ray met a collider.
struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    Ref<Collider> collider;

    GameObject* gameObject() const;
};

}
