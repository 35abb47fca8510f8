#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/framework/EventHelpers.h"
#include "platform/framework/SceneEvent.h"
#include "platform/physics/RuntimeState.h"

#include <string>

// Moves its object towards a destination and turns it towards a target in the physics steps, on
// behalf of a scripted event's step, and tells that step once when the object has arrived.
class MovingLookingEvent final : public engine::Component, public engine::EventMover {
    COMPONENT(MovingLookingEvent)

public:
    engine::Vec3 destinationPosition{0.0f};
    engine::Ref<engine::Transform> destinationObject; // when set, its position is the destination
    float moveSpeed = 5.0f;
    engine::Ref<engine::Transform> lookAtObject;
    float lookSpeed = 5.0f;
    bool onMoving = false;
    bool onLooking = false;
    bool useCharacterController = false; // move through the object's CharacterController
    bool lockYAngle = false;             // turn about the vertical axis only
    float reachDistance = 0.1f;
    std::string sendMsgWhenReact; // a method to call on the own object on arrival
    bool stopWhenReach = false;
    bool stopSending = false; // the waiting step has been told
    engine::Ref<engine::SceneEvent> source;

    void MoveTowardsTarget(const engine::Vec3& target);

    void startMove(const Move& move) override;
    void startLook(engine::Transform& target, bool lockY, float speed) override;
    void stopMoving(bool moving, bool looking) override;

    void FixedUpdate() override;

private:
    void arrive();
    engine::RuntimeState<bool> warnedNoMover_;
};
