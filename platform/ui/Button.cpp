/*
 * Decides when a button reacts and which colour it shows. Both the click and the colour choice ask
 * `usable`, so a button that ignores clicks also shows its disabled colour. A pointer release goes
 * through the same Click that other code can call directly.
 */
#include "platform/ui/Button.h"

#include "platform/core/Describe.h"
#include "platform/ui/Image.h"

namespace engine {

const TypeInfo& Button::describe() {
    static const TypeInfo info = TypeBuilder<Button>()
                                     .base<Widget>()
                                     .FIELD(interactable)
                                     .FIELD(onClick)
                                     .FIELD(targetGraphic)
                                     .FIELD(normalColor)
                                     .FIELD(highlightedColor)
                                     .FIELD(pressedColor)
                                     .FIELD(disabledColor)
                                     .build();
    return info;
}

bool Button::usable() const {
    return interactable && visible();
}

bool Button::Click() {
    if (!usable()) return false;
    invokeAll(onClick);
    return true;
}

void Button::pointerUp(Vec2, bool over) {
    // Pressing and then sliding off before the release runs nothing.
    if (over) Click();
}

Color Button::tint(bool highlighted, bool pressed) const {
    // The order sets the priority: disabled wins over pressed, and pressed over highlighted.
    if (!usable()) return disabledColor;
    if (pressed) return pressedColor;
    return highlighted ? highlightedColor : normalColor;
}

}
