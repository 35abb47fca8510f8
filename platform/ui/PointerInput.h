#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/System.h"

#include <functional>
#include <map>
#include <vector>

namespace engine {

class Widget;

// Mouse and touch on the canvases. The driver reports pointer events in window pixels (origin top
// left) as they come; they take effect when the frame samples input, before Update, in the order
// they came. A pointer that goes down on a widget drags it until it goes up; a release over the same
// widget clicks it. Unusable controls still take the pointer and ignore it.
class PointerInput final : public System {
public:
    const char* name() const override { return "pointer input"; }
    // `id` tells pointers apart: the mouse, each finger.
    void pointerDown(long long id, Vec2 windowPixel);
    void pointerMove(long long id, Vec2 windowPixel);
    void pointerUp(long long id, Vec2 windowPixel);
    // Every pointer goes without clicking anything, as when the window loses focus.
    void cancelAll();

    // One report above, as a recording keeps it and a replay makes it again.
    enum class Kind { down, move, up, cancel };
    struct Event {
        Kind kind;
        long long id;
        Vec2 at;
    };
    void report(const Event& event);
    // Told of every report as it comes; one listener at a time, empty for none.
    void setListener(std::function<void(const Event&)> listener) { listener_ = std::move(listener); }

    void sampleInput(World& world) override;

    // Under a pointer that is not pressed (a hovering mouse).
    bool hovered(const Widget& widget) const;
    // Pressed by a pointer that is still over it.
    bool pressed(const Widget& widget) const;

private:
    struct Pointer {
        Vec2 at{0.0f, 0.0f};
        bool down = false;
        Ref<Widget> target; // the widget it went down on
    };
    void apply(World& world, const Event& event);
    void cancel(Pointer& pointer);

    std::function<void(const Event&)> listener_;
    std::vector<Event> pending_;
    std::map<long long, Pointer> pointers_;
    std::vector<Ref<Widget>> hovered_, pressed_;
};

}
