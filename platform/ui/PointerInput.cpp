#include "platform/ui/PointerInput.h"

#include "platform/core/World.h"
#include "platform/input/DeviceControls.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiHitTest.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/Widget.h"

#include <algorithm>

namespace engine {

namespace {
bool holds(const std::vector<Ref<Widget>>& list, const Widget& widget) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<Widget>& w) { return w == &widget; });
}
}

void PointerInput::pointerDown(long long id, Vec2 at) {
    report({Kind::down, id, at});
}

void PointerInput::pointerMove(long long id, Vec2 at) {
    report({Kind::move, id, at});
}

void PointerInput::pointerUp(long long id, Vec2 at) {
    report({Kind::up, id, at});
}

void PointerInput::cancelAll() {
    report({Kind::cancel, 0, {}});
}

void PointerInput::report(const Event& event) {
    if (listener_) listener_(event);
    pending_.push_back(event);
}

void PointerInput::cancel(Pointer& pointer) {
    if (Widget* target = pointer.target.get()) target->pointerCancel();
    pointer.target = nullptr;
}

void PointerInput::apply(World& world, const Event& e) {
    const UiLayout layout(world.app().screenWidth, world.app().screenHeight);
    const Vec2 point = layout.toReference(e.at);
    if (e.kind == Kind::cancel) {
        for (auto& [id, pointer] : pointers_)
            cancel(pointer);
        pointers_.clear();
        return;
    }
    Pointer& p = pointers_[e.id];
    p.at = e.at;
    switch (e.kind) {
    case Kind::down:
        if (auto* devices = world.system<DeviceControls>()) devices->pointerUsed();
        // A second press without a release in between (a lost event) starts over.
        cancel(p);
        p.down = true;
        p.target = widgetAt(world, layout, e.at);
        // A shown panel is the player's business, as it is for the keys: what lies outside the topmost
        // one (the menu under a window, the play's controls under the pause panel) takes no press.
        if (auto* focus = world.system<UiFocus>(); focus && p.target) {
            focus->refresh(world);
            if (focus->panel() && panelOf(*p.target) != focus->panel()) p.target = nullptr;
        }
        if (Widget* target = p.target.get()) target->pointerDown(point);
        break;
    case Kind::move:
        if (Widget* target = p.target.get()) target->pointerDrag(point);
        break;
    case Kind::up:
        if (Widget* target = p.target.get())
            target->pointerUp(point, widgetAt(world, layout, e.at) == target);
        pointers_.erase(e.id);
        break;
    case Kind::cancel:
        break;
    }
}

void PointerInput::sampleInput(World& world) {
    // Events are taken one by one: a click can change what the next event lands on.
    const std::vector<Event> events = std::move(pending_);
    pending_.clear();
    for (const Event& e : events)
        apply(world, e);

    const UiLayout layout(world.app().screenWidth, world.app().screenHeight);
    hovered_.clear();
    pressed_.clear();
    for (auto& [id, p] : pointers_) {
        if (p.target && !p.target->visible()) cancel(p);
        Widget* under = widgetAt(world, layout, p.at);
        if (!p.down)
            hovered_.emplace_back(under);
        else if (p.target && under == p.target.get())
            pressed_.emplace_back(under);
    }
}

bool PointerInput::hovered(const Widget& widget) const {
    return holds(hovered_, widget);
}

bool PointerInput::pressed(const Widget& widget) const {
    return holds(pressed_, widget);
}

}
