#pragma once

#include "platform/core/GameObject.h"

namespace engine {

// A projectile's bomb-hit setting: while enabled, its explosion harms every opposing character
// within `radius` of it.
struct BombHit {
    bool enabled = false;
    float radius = 3.0f;
    Ref<GameObject> effect; // copied where the projectile explodes; may be unset

    RECORD(BombHit)
};

}
