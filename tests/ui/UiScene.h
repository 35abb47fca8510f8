#pragma once

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// What the controls of a test scene call: it counts clicks by name and keeps slider values.
class UiProbe final : public engine::Component {
    COMPONENT(UiProbe)

public:
    std::vector<std::string> calls;
    std::vector<float> values;

    void Hit(const std::string& who) { calls.push_back(who); }
    void Changed(float value) { values.push_back(value); }
};

inline const engine::TypeInfo& UiProbe::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<UiProbe>().METHOD(Hit).METHOD(Changed).build();
    return info;
}

// A headless game with canvases built in code, a probe for their bindings, and pointer helpers in
// the 1280x720 window, where a reference point (x, y up) is the pixel (x, 720 - y).
class UiScene : public ::testing::Test {
protected:
    engine::World& world() { return game.world(); }
    engine::PointerInput& pointer() { return *world().system<engine::PointerInput>(); }

    engine::GameObject& canvas(const std::string& name, int sortingOrder = 0) {
        engine::GameObject& object = world().createObject(name);
        object.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
        return object;
    }
    template <class W>
    W& widget(engine::GameObject& parent, const std::string& name, engine::Vec2 offset,
              engine::Vec2 size = {100.0f, 50.0f}) {
        W& w = world().createObject(name, &parent.transform()).AddComponent<W>();
        w.offset = offset;
        w.size = size;
        return w;
    }
    // A button that reports its own name to the probe.
    engine::Button& button(engine::GameObject& parent, const std::string& name, engine::Vec2 offset,
                           engine::Vec2 size = {100.0f, 50.0f}) {
        engine::Button& b = widget<engine::Button>(parent, name, offset, size);
        b.onClick.push_back({&probe, "Hit", engine::Arg(name)});
        return b;
    }

    static engine::Vec2 pixel(engine::Vec2 reference) { return {reference.x, 720.0f - reference.y}; }
    // The centre of the reference space, where an anchor of (0.5, 0.5) and no offset sits.
    static engine::Vec2 center(engine::Vec2 offset = {}) {
        return pixel(engine::Vec2{640.0f, 360.0f} + offset);
    }

    void click(engine::Vec2 windowPixel) {
        pointer().pointerDown(1, windowPixel);
        pointer().pointerUp(1, windowPixel);
        game.step();
    }

    test::HeadlessWorld game;
    UiProbe& probe = world().createObject("Probe").AddComponent<UiProbe>();
};
