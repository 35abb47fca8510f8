#pragma once

#include "platform/core/Component.h"

#include <string>

namespace engine {

// Put beside a Button: the key and the gamepad button that press it, exactly as a click would, so
// they do nothing while the button is unusable (its canvas disabled, or not interactable).
class KeyBinding final : public Component {
    COMPONENT(KeyBinding)

public:
    std::string key;       // the game's key name ("space", "left shift", "j"); empty for none
    std::string padButton; // SDL's game controller button name ("a", "start", "leftshoulder"); empty for none
};

}
