#pragma once

#include "platform/ui/Widget.h"

#include <string>

namespace engine {

// The on-screen stick: a round pad whose knob follows a dragging pointer. It writes its value to the
// input axes `horizontalAxis` and `verticalAxis` (-1..1, right and up positive) whenever the value
// changes, so whatever else sets those axes (a script) is left alone while the stick rests. The
// keyboard and gamepad steer through it (see DeviceControls), so every way of steering stops
// together when its canvas is disabled: then it reads 0.
//
// One mouse cannot hold the stick and press a button too, so a click (press and release without
// dragging) on the stick's ring latches the stick in that direction, full way, until the next press
// on the stick; a click on the ring elsewhere latches the new direction, one in the middle lets go.
class Joystick final : public Widget {
    COMPONENT(Joystick)

public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float deadZone = 0.08f; // fraction of the radius around the centre that reads 0
    float ringFrom = 0.7f;  // fraction of the radius beyond which a click latches

    // The value shown and written: the dragging pointer's, else the devices', within the unit circle.
    Vec2 value() const { return published_; }
    bool held() const { return held_; }
    bool latched() const { return latched_ != Vec2{0.0f, 0.0f}; }
    // Keyboard and gamepad steering, each axis -1..1; used while no pointer holds the stick.
    void setDeviceSteer(Vec2 steer);
    // Writes the value again if being visible or held changed it.
    void refresh();

    bool takesPointer() const override { return true; }
    void pointerDown(Vec2 point) override;
    void pointerDrag(Vec2 point) override;
    void pointerUp(Vec2 point, bool over) override;
    void pointerCancel() override;
    void OnDisable() override;

private:
    void publish(Vec2 value);
    Vec2 pointAt(Vec2 point) const;

    bool held_ = false;
    Vec2 pressedAt_{0.0f, 0.0f}; // where the pointer went down, as a stick value
    bool dragged_ = false;       // moved away from there since
    Vec2 latched_{0.0f, 0.0f};
    Vec2 drag_{0.0f, 0.0f};
    Vec2 device_{0.0f, 0.0f};
    Vec2 published_{0.0f, 0.0f};
};

}
