/*
 * Turns and moves its object in fixed steps on behalf of an event, and reports when it arrives.
 * startMove and startLook store the targets and raise onMoving and onLooking; FixedUpdate turns
 * first, then moves, either by setting the position itself or through MoveTowardsTarget and a
 * CharacterController. Both ways end in arrive, which can stop the motion, send a message and
 * advance the waiting event.
 */
#include "behaviours/MovingLookingEvent.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"

#include <algorithm>

const engine::TypeInfo& MovingLookingEvent::describe() {
    using M = MovingLookingEvent;
    static const engine::TypeInfo info =
        engine::TypeBuilder<M>()
            .FIELD(destinationPosition)
            .FIELD(destinationObject)
            .FIELD(moveSpeed)
            .FIELD(lookAtObject)
            .FIELD(lookSpeed)
            .FIELD(onMoving)
            .FIELD(onLooking)
            .FIELD(useCharacterController)
            .FIELD(lockYAngle)
            .FIELD(reachDistance)
            .FIELD(sendMsgWhenReact)
            .FIELD(stopWhenReach)
            .FIELD(stopSending)
            .FIELD(source)
            .validate([](M& m, engine::ValidationContext& v) {
                if (m.useCharacterController && !m.gameObject().GetComponent<engine::CharacterController>())
                    v.error("useCharacterController", "the object has no CharacterController");
            })
            .build();
    return info;
}

void MovingLookingEvent::startMove(const Move& m) {
    destinationObject = m.destination;
    moveSpeed = m.speed;
    useCharacterController = m.useCharacterController;
    reachDistance = m.reachDistance;
    sendMsgWhenReact = m.sendMsgWhenReact;
    stopWhenReach = m.stopWhenReach;
    onMoving = true;
    // lookSpeed is not part of this, so the turn uses the speed already set. A move without look
    // leaves an earlier look running.
    if (m.look && m.destination) {
        lookAtObject = m.destination;
        lockYAngle = m.lockYAngle;
        onLooking = true;
    }
    // Rearms the report to the event. A move without a waiting event leaves source and stopSending
    // as they were.
    if (m.waiting) {
        source = m.waiting;
        stopSending = false;
    }
}

void MovingLookingEvent::startLook(engine::Transform& target, bool lockY, float speed) {
    lookAtObject = &target;
    lockYAngle = lockY;
    lookSpeed = speed;
    onLooking = true;
}

void MovingLookingEvent::stopMoving(bool moving, bool looking) {
    if (moving) onMoving = false;
    if (looking) onLooking = false;
}

void MovingLookingEvent::FixedUpdate() {
    const float dt = world().time().fixedDeltaTime;
    engine::Transform& self = transform();
    if (onLooking && lookAtObject) {
        engine::Vec3 direction = lookAtObject->position() - self.position();
        // Dropping the height keeps the object from tilting: an offset of (3, 4, 0) becomes (3, 0,
        // 0).
        if (lockYAngle) direction.y = 0.0f;
        // A zero vector cannot be normalized; this happens when the target is at the same point,
        // or straight above with lockYAngle set.
        if (glm::length(direction) > 0.0f) {
            // A fast turn or a long step would overshoot past the target rotation: at most all the way.
            const float fraction = std::min(1.0f, dt * lookSpeed);
            self.setRotation(
                glm::slerp(self.rotation(), engine::lookRotation(glm::normalize(direction)), fraction));
        }
    }
    if (!onMoving) return;
    // Read again in each step, so a moving destination is followed. Without an object the stored
    // position is the goal.
    if (destinationObject) destinationPosition = destinationObject->position();
    if (useCharacterController) {
        MoveTowardsTarget(destinationPosition);
        return;
    }
    const engine::Vec3 from = self.position();
    // Measured before the step and not updated after it, so a step that brings the object within
    // reach is normally reported in the next one.
    const float d = glm::distance(from, destinationPosition);
    // The step is cut to the remaining distance so it does not overshoot: with 0.3 left and a step
    // of 0.5, the object moves 0.3.
    if (d >= reachDistance && d > 0.0f)
        self.setPosition(from + (destinationPosition - from) * (std::min(moveSpeed * dt, d) / d));
    if (d <= reachDistance) arrive();
}

void MovingLookingEvent::MoveTowardsTarget(const engine::Vec3& target) {
    const engine::Vec3 offset = target - transform().position();
    if (glm::length(offset) <= reachDistance) {
        arrive();
        return;
    }
    auto* mover = gameObject().GetComponent<engine::CharacterController>();
    if (!mover) {
        // This runs in each fixed step, so the flag limits the warning to one.
        if (!warnedNoMover_.value)
            world().log().warning(
                "MovingLookingEvent on \"" + transform().path() +
                "\": useCharacterController is set but the object has no CharacterController");
        warnedNoMover_.value = true;
        return;
    }
    mover->Move(glm::normalize(offset) * moveSpeed * world().time().fixedDeltaTime);
}

void MovingLookingEvent::arrive() {
    // The flags drop before the message and NextStep go out, so a move started from either of them
    // is not cancelled here.
    if (stopWhenReach) {
        onMoving = false;
        onLooking = false;
    }
    // Without stopWhenReach this is sent again in each fixed step spent within reach, whereas the
    // event below is advanced once.
    if (!sendMsgWhenReact.empty()) gameObject().SendMessage(sendMsgWhenReact);
    if (source && !stopSending) {
        // Set before the call, because NextStep may start another move on this object, and
        // startMove then clears the flag for the new wait.
        stopSending = true;
        source->NextStep();
    }
}
