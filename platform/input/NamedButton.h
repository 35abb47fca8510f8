#pragma once

#include "platform/core/Component.h"

#include <string>

namespace engine {

// An on-screen control for a named input button ("Fire1", "Jump"): bind a Button's click to Press.
class NamedButton final : public Component {
    COMPONENT(NamedButton)

public:
    std::string button = "Fire1";

    // The named button goes down for one frame.
    void Press();
};

}
