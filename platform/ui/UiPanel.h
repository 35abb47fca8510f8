#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Button.h"

namespace engine {

class Widget;

// A panel or window that keyboard and gamepad players move through (see UiFocus): the controls
// below it, up to the next panel, are its own.
class UiPanel final : public Component {
    COMPONENT(UiPanel)

public:
    Ref<Widget> mainButton; // takes the focus when the panel appears
    Ref<Button> backButton; // pressed by "back" (Escape, the pad's B); none: back does nothing
};

// The panel a widget belongs to: the nearest one on its object or above it; null when none.
UiPanel* panelOf(const Widget& widget);

}
