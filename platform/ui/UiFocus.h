#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/System.h"

#include <cstdint>
#include <map>
#include <vector>

namespace engine {

class UiPanel;
class Widget;

// Keyboard and gamepad use of the panels: the focus moves between the usable buttons and sliders
// of the topmost shown panel (the last one drawn), pressing presses the focused button, back presses
// the panel's back button. A panel that appears focuses its main button; one that is uncovered
// again (a window over it closed) gets back the focus it had. With no panel shown nothing has the
// focus, so in play the same keys steer and act.
class UiFocus final : public System {
public:
    const char* name() const override { return "ui focus"; }

    // Looks again at what is shown; call it before acting on the focus.
    void refresh(World& world);
    UiPanel* panel() const { return panel_.get(); }
    Widget* focused() const { return focused_.get(); }

    // Each returns false when no panel is shown (the input is left to the controls). A move goes to
    // the nearest control in `direction` (right and up positive); on a slider, left and right
    // change its value by a tenth of its range instead.
    bool move(World& world, Vec2 direction);
    bool press(World& world);
    bool back(World& world);

    void sceneLoaded(World&) override;
    // Headless nothing draws the focus: it is looked at again only when what is shown may have changed
    // (and always before acting on input). Windowed it is drawn, so it follows every frame.
    void endFrame(World& world) override;

private:
    std::vector<Widget*> controls(World& world) const;

    Ref<UiPanel> panel_;
    Ref<Widget> focused_;
    std::vector<Ref<UiPanel>> shown_; // the panels shown at the last look
    std::map<const UiPanel*, Ref<Widget>> remembered_;
    std::uint64_t seenLayout_ = 0; // World::layoutChanges at the last look
};

}
