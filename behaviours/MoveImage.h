#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/framework/EventHelpers.h"

// Slides and resizes the UI element on its object every frame, on behalf of a scripted event's
// step. It stays where it arrives; nothing clears the flags.
class MoveImage final : public engine::Component, public engine::EventImageMover {
    COMPONENT(MoveImage)

public:
    bool onMoving = false;
    bool onScaling = false;
    engine::Vec3 destinationPosition{0.0f}; // the anchored position to reach, in x and y
    engine::Vec2 size{100.0f, 100.0f};
    float speed = 5.0f;        // reference pixels per second
    float scalingSpeed = 5.0f; // reference pixels per second

    void startSlide(const engine::Vec2& position, float slideSpeed) override;
    void startResize(const engine::Vec2& newSize, float speedOfScaling) override;

    void Update() override;
};
