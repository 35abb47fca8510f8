#pragma once

#include "platform/core/Component.h"

namespace engine {

// A layer of UI. While it is disabled nothing under it is drawn or takes input.
class Canvas final : public Component {
    COMPONENT(Canvas)

public:
    int sortingOrder = 0; // higher draws on top
};

}
