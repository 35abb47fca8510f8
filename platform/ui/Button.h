#pragma once

#include "platform/core/Binding.h"
#include "platform/core/Math.h"
#include "platform/ui/Widget.h"

#include <vector>

namespace engine {

class Image;

// A clickable control; its bound operations run on click while it is usable.
class Button final : public Widget {
    COMPONENT(Button)

public:
    bool interactable = true;
    std::vector<Binding> onClick;
    Ref<Image> targetGraphic; // the image whose colour shows the button's state
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.92f, 0.92f, 0.92f, 1.0f};
    Color pressedColor{0.75f, 0.75f, 0.75f, 1.0f};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};

    // Runs the bound operations when the button is interactable and visible; false when it ignored
    // the click.
    bool Click();
    // Visible and interactable.
    bool usable() const;

    // A click is a press and a release over the button.
    bool takesPointer() const override { return true; }
    void pointerUp(Vec2 point, bool over) override;
    // The colour its target graphic is tinted with for a look: the pressed or highlighted one while
    // usable, the disabled one when not.
    Color tint(bool highlighted, bool pressed) const;
};

}
