#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace engine {

// The chase camera: after every frame's updates it eases towards a point `distance` behind its target
// and `height` above it, turning with the target's heading, and looks at the target. The first frame
// with a new target places it there at once.
// The line from a pivot over the target back to the camera is kept clear of scenery: a sphere of
// `clearance` swept along it stops the camera short of walls and stands at once, and once the way is
// clear again the camera eases back out (`pullOutDamping`). The pivot stands `pivotHeight` above the
// target (at least at the look height), so a camera pulled in close looks down over the target rather
// than into its back.
class SmoothFollow final : public Component {
    COMPONENT(SmoothFollow)

public:
    Ref<Transform> target;
    float distance = 6.0f;
    float height = 3.0f;
    float heightDamping = 2.0f;   // per second; higher catches up faster
    float rotationDamping = 3.0f; // per second
    float lookHeight = 0.0f;      // looks at this height above the target's origin
    float clearance = 0.5f;       // covers the near plane's corners, so no wall shows cut open
    float pullOutDamping = 2.0f;  // per second
    float pivotHeight = 0.0f;
    // Pulled in by the scenery, the camera looks this share of the distance it lost further ahead of
    // the target, so the view stays nearly as level as from the full distance instead of looking
    // steeply down at the target's back. 0 always looks at the target.
    float lookAhead = 0.0f;

    void LateUpdate() override;

private:
    // Where the camera is pulled in towards: over the target when that is clear, else the look point.
    Vec3 pivot(const Vec3& targetPosition, const Vec3& lookPoint);
    // How far back along `offset` the scenery lets the camera go from `from`, within `wanted`.
    float clearReach(const Vec3& from, const Vec3& offset, float wanted);

    Ref<Transform> placedFor_;
    float angle_ = 0.0f;
    float height_ = 0.0f;
    float share_ = 1.0f; // of the way back to the wanted point that the scenery leaves clear
};

}
