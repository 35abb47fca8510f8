#include "platform/ui/Button.h"

#include "platform/core/Describe.h"
#include "platform/ui/Image.h"

namespace engine {

const TypeInfo& Button::describe() {
    static const TypeInfo info = TypeBuilder<Button>("Button")
                                     .base<Widget>()
                                     .field("interactable", &Button::interactable)
                                     .field("onClick", &Button::onClick)
                                     .field("targetGraphic", &Button::targetGraphic)
                                     .field("normalColor", &Button::normalColor)
                                     .field("highlightedColor", &Button::highlightedColor)
                                     .field("pressedColor", &Button::pressedColor)
                                     .field("disabledColor", &Button::disabledColor)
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
    if (over) Click();
}

Color Button::tint(bool highlighted, bool pressed) const {
    if (!usable()) return disabledColor;
    if (pressed) return pressedColor;
    return highlighted ? highlightedColor : normalColor;
}

}
