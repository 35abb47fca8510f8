/*
 * Moves and resizes UI elements at constant speed. startSlide and startResize only store a goal
 * and raise a flag; Update does the work, stepping each Widget on the object while the flag is up.
 * The two motions are independent and may run together.
 */
#include "behaviours/MoveImage.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/ui/Widget.h"

namespace {
// Goes straight towards the goal by at most maxStep and ends exactly on it: from 0 to 100 in steps
// of 30 it passes 30, 60 and 90, then returns 100.
template <class V> V stepTowards(const V& from, const V& to, float maxStep) {
    const float d = glm::distance(from, to);
    // The test for zero matters when maxStep is negative, where the first test fails and the
    // division would be by zero.
    return d <= maxStep || d == 0.0f ? to : from + (to - from) * (maxStep / d);
}
}

const engine::TypeInfo& MoveImage::describe() {
    using M = MoveImage;
    static const engine::TypeInfo info = engine::TypeBuilder<M>()
                                             .FIELD(onMoving)
                                             .FIELD(onScaling)
                                             .FIELD(destinationPosition)
                                             .FIELD(size)
                                             .FIELD(speed)
                                             .FIELD(scalingSpeed)
                                             .validate([](M& m, engine::ValidationContext& v) {
                                                 if (!m.gameObject().GetComponent<engine::Widget>())
                                                     v.error("type", "the object has no UI element to move");
                                             })
                                             .build();
    return info;
}

void MoveImage::startSlide(const engine::Vec2& position, float slideSpeed) {
    // z is 0 to match the offset that Update lifts to three dimensions, so depth adds nothing to
    // the distance.
    destinationPosition = {position.x, position.y, 0.0f};
    speed = slideSpeed;
    onMoving = true;
}

void MoveImage::startResize(const engine::Vec2& newSize, float speedOfScaling) {
    size = newSize;
    scalingSpeed = speedOfScaling;
    onScaling = true;
}

void MoveImage::Update() {
    const float dt = world().time().deltaTime;
    for (engine::Widget* widget : gameObject().GetComponents<engine::Widget>()) {
        if (onMoving) {
            const engine::Vec3 at =
                stepTowards(engine::Vec3(widget->offset, 0.0f), destinationPosition, speed * dt);
            widget->offset = {at.x, at.y};
        }
        if (onScaling) widget->size = stepTowards(widget->size, size, scalingSpeed * dt);
    }
}
