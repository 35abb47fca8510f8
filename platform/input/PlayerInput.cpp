/*
 * Passes each player call to the listener and then on to Input, DeviceControls or both. Keys go to
 * both, while pad buttons and the stick go to DeviceControls alone, which acts on them when it
 * samples. keys_ holds the keys now down, so repeated presses and stray releases stop here.
 */
#include "platform/input/PlayerInput.h"

#include "platform/input/DeviceControls.h"
#include "platform/input/Input.h"

namespace engine {

void PlayerInput::tell(Call::Kind kind, const std::string& name, Vec2 stick) {
    if (listener_) listener_({kind, name, stick});
}

// Goes through the public methods, so the listener hears a replayed call too.
void PlayerInput::make(const Call& call) {
    switch (call.kind) {
    case Call::Kind::KeyDown:
        return keyDown(call.name);
    case Call::Kind::KeyUp:
        return keyUp(call.name);
    case Call::Kind::KeyTap:
        return keyTap(call.name);
    case Call::Kind::PadDown:
        return padButtonDown(call.name);
    case Call::Kind::PadUp:
        return padButtonUp(call.name);
    case Call::Kind::Stick:
        return padStick(call.stick);
    case Call::Kind::ReleaseAll:
        return releaseAll();
    }
}

void PlayerInput::keyDown(const std::string& key) {
    tell(Call::Kind::KeyDown, key);
    if (key.empty() || !keys_.insert(key).second) return;
    input_.pressKey(key);
    devices_.keyDown(key);
}

void PlayerInput::keyUp(const std::string& key) {
    tell(Call::Kind::KeyUp, key);
    if (!keys_.erase(key)) return;
    input_.releaseKey(key);
    devices_.keyUp(key);
}

void PlayerInput::keyTap(const std::string& key) {
    tell(Call::Kind::KeyTap, key);
    if (key.empty()) return;
    // Forgetting the key makes a later keyUp for it do nothing, as the tap already lets it go.
    keys_.erase(key);
    input_.tapKey(key);
    // Pressed and let go before the frame samples: the controls still see one press.
    devices_.keyDown(key);
    devices_.keyUp(key);
}

void PlayerInput::padButtonDown(const std::string& button) {
    tell(Call::Kind::PadDown, button);
    devices_.padButtonDown(button);
}

void PlayerInput::padButtonUp(const std::string& button) {
    tell(Call::Kind::PadUp, button);
    devices_.padButtonUp(button);
}

void PlayerInput::padStick(Vec2 value) {
    tell(Call::Kind::Stick, {}, value);
    devices_.padStick(value);
}

void PlayerInput::releaseAll() {
    tell(Call::Kind::ReleaseAll);
    // Input is told key by key; held pad buttons reach it through DeviceControls at its next
    // sample.
    for (const std::string& key : keys_)
        input_.releaseKey(key);
    keys_.clear();
    devices_.releaseAll();
}

}
