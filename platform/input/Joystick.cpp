#include "platform/input/Joystick.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace engine {

namespace {
Vec2 withinCircle(Vec2 v) {
    const float length = glm::length(v);
    return length > 1.0f ? v / length : v;
}
}

const TypeInfo& Joystick::describe() {
    static const TypeInfo info =
        TypeBuilder<Joystick>()
            .base<Widget>()
            .FIELD(horizontalAxis)
            .required()
            .FIELD(verticalAxis)
            .required()
            .FIELD(deadZone)
            .check("must be within 0..1 (1 excluded)",
                   [](const Joystick& j) { return j.deadZone >= 0.0f && j.deadZone < 1.0f; })
            .FIELD(ringFrom)
            .check("must be above deadZone and at most 1",
                   [](const Joystick& j) { return j.ringFrom > j.deadZone && j.ringFrom <= 1.0f; })
            .build();
    return info;
}

void Joystick::setDeviceSteer(Vec2 steer) {
    device_ = withinCircle(glm::clamp(steer, Vec2{-1.0f}, Vec2{1.0f}));
    refresh();
}

void Joystick::refresh() {
    if (!visible()) {
        held_ = false;
        latched_ = {0.0f, 0.0f};
        publish({0.0f, 0.0f});
        return;
    }
    if (held_)
        publish(drag_);
    else
        publish(device_ != Vec2{0.0f, 0.0f} ? device_ : latched_);
}

Vec2 Joystick::pointAt(Vec2 point) const {
    const UiRect r = UiLayout::referenceRect(*this);
    const float radius = std::min(r.width, r.height) * 0.5f;
    return radius > 0.0f ? withinCircle((point - r.center()) / radius) : Vec2{0.0f};
}

void Joystick::pointerDown(Vec2 point) {
    // Any press on the stick lets a latched direction go.
    latched_ = {0.0f, 0.0f};
    held_ = true;
    pressedAt_ = pointAt(point);
    dragged_ = false;
    pointerDrag(point);
}

void Joystick::pointerDrag(Vec2 point) {
    if (!held_) return;
    const Vec2 v = pointAt(point);
    if (glm::length(v - pressedAt_) > 0.25f) dragged_ = true;
    drag_ = glm::length(v) < deadZone ? Vec2{0.0f} : v;
    refresh();
}

void Joystick::pointerUp(Vec2, bool) {
    const bool click = held_ && !dragged_ && glm::length(pressedAt_) >= ringFrom;
    const Vec2 direction = click ? glm::normalize(pressedAt_) : Vec2{0.0f, 0.0f};
    pointerCancel();
    latched_ = direction;
    refresh();
}

void Joystick::pointerCancel() {
    held_ = false;
    drag_ = {0.0f, 0.0f};
    refresh();
}

void Joystick::OnDisable() {
    held_ = false;
    latched_ = {0.0f, 0.0f};
    drag_ = {0.0f, 0.0f};
    publish({0.0f, 0.0f});
}

void Joystick::publish(Vec2 value) {
    if (value == published_) return;
    published_ = value;
    if (auto* input = world().system<Input>()) {
        input->setAxis(horizontalAxis, value.x);
        input->setAxis(verticalAxis, value.y);
    }
}

}
