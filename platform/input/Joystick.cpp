/*
 * Turns pointer drags and device steering into one stick value inside the unit circle and writes
 * it to two Input axes. The pointer and device handlers store their own vector and call refresh,
 * which picks the drag while the stick is held and the device vector otherwise; publish then
 * writes it if it changed.
 */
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
            .build();
    return info;
}

void Joystick::setDeviceSteer(Vec2 steer) {
    // Two keys held for a diagonal give (1, 1), length 1.41, which becomes about (0.71, 0.71).
    device_ = withinCircle(glm::clamp(steer, Vec2{-1.0f}, Vec2{1.0f}));
    refresh();
}

void Joystick::refresh() {
    if (!visible()) {
        held_ = false;
        publish({0.0f, 0.0f});
        return;
    }
    publish(held_ ? drag_ : device_);
}

void Joystick::pointerDown(Vec2 point) {
    held_ = true;
    pointerDrag(point);
}

void Joystick::pointerDrag(Vec2 point) {
    if (!held_) return;
    const UiRect r = UiLayout::referenceRect(*this);
    const float radius = std::min(r.width, r.height) * 0.5f;
    // A rect without size reads as centred, which avoids dividing by zero. With radius 50, a point
    // 25 to the right of the centre gives (0.5, 0).
    const Vec2 v = radius > 0.0f ? withinCircle((point - r.center()) / radius) : Vec2{0.0f};
    drag_ = glm::length(v) < deadZone ? Vec2{0.0f} : v;
    refresh();
}

void Joystick::pointerUp(Vec2, bool) {
    pointerCancel();
}

void Joystick::pointerCancel() {
    held_ = false;
    drag_ = {0.0f, 0.0f};
    refresh();
}

void Joystick::OnDisable() {
    held_ = false;
    drag_ = {0.0f, 0.0f};
    // Published directly, since refresh could still pick the device vector.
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
