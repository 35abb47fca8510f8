#include "platform/input/PlayerInput.h"

#include "platform/input/DeviceControls.h"
#include "platform/input/Input.h"

namespace engine {

void PlayerInput::keyDown(const std::string& key) {
    if (key.empty() || !keys_.insert(key).second) return;
    input_.pressKey(key);
    devices_.keyDown(key);
}

void PlayerInput::keyUp(const std::string& key) {
    if (!keys_.erase(key)) return;
    input_.releaseKey(key);
    devices_.keyUp(key);
}

void PlayerInput::keyTap(const std::string& key) {
    if (key.empty()) return;
    keys_.erase(key);
    input_.tapKey(key);
    // Pressed and let go before the frame samples: the controls still see one press.
    devices_.keyDown(key);
    devices_.keyUp(key);
}

void PlayerInput::padButtonDown(const std::string& button) {
    devices_.padButtonDown(button);
}

void PlayerInput::padButtonUp(const std::string& button) {
    devices_.padButtonUp(button);
}

void PlayerInput::padStick(Vec2 value) {
    devices_.padStick(value);
}

void PlayerInput::releaseAll() {
    for (const std::string& key : keys_)
        input_.releaseKey(key);
    keys_.clear();
    devices_.releaseAll();
}

}
