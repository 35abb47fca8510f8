#include "platform/input/DeviceControls.h"

#include "platform/core/World.h"
#include "platform/input/Joystick.h"
#include "platform/input/KeyBinding.h"
#include "platform/ui/Button.h"

#include <glm/common.hpp>
#include <initializer_list>

namespace engine {

namespace {
bool binds(const KeyBinding& binding, const std::string& input) {
    return (!binding.key.empty() && input == "key:" + binding.key) ||
           (!binding.padButton.empty() && input == "pad:" + binding.padButton);
}
}

void DeviceControls::press(const std::string& input) {
    if (held_.insert(input).second) pressed_.push_back(input);
}

void DeviceControls::release(const std::string& input) {
    held_.erase(input);
}

void DeviceControls::releaseAll() {
    held_.clear();
    stick_ = {0.0f, 0.0f};
}

Vec2 DeviceControls::steer() const {
    auto any = [&](std::initializer_list<const char*> inputs) {
        for (const char* input : inputs)
            if (held_.count(input)) return 1.0f;
        return 0.0f;
    };
    const Vec2 digital{any({"key:right", "key:d", "pad:dpright"}) - any({"key:left", "key:a", "pad:dpleft"}),
                       any({"key:up", "key:w", "pad:dpup"}) - any({"key:down", "key:s", "pad:dpdown"})};
    return glm::clamp(digital + stick_, Vec2{-1.0f}, Vec2{1.0f});
}

void DeviceControls::sampleInput(World& world) {
    const std::vector<std::string> pressed = std::move(pressed_);
    pressed_.clear();
    // A click runs game code, which may change the bindings: each input reads the list afresh.
    for (const std::string& input : pressed)
        for (KeyBinding* binding : world.enabledComponents<KeyBinding>())
            if (binding->isActiveAndEnabled() && binds(*binding, input))
                if (auto* button = binding->gameObject().GetComponent<Button>()) button->Click();
    const Vec2 direction = steer();
    for (Joystick* joystick : world.enabledComponents<Joystick>())
        if (joystick->isActiveAndEnabled()) joystick->setDeviceSteer(direction);
}

bool DeviceControls::held(const Button& button) const {
    const auto* binding = button.gameObject().GetComponent<KeyBinding>();
    if (!binding) return false;
    for (const std::string& input : held_)
        if (binds(*binding, input)) return true;
    return false;
}

}
