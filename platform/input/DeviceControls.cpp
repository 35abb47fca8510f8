#include "platform/input/DeviceControls.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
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
    if (held_.erase(input)) released_.push_back(input);
}

const std::map<std::string, std::string>& DeviceControls::padButtons() {
    static const std::map<std::string, std::string> buttons = {{"a", "Jump"}, {"x", "Fire1"}};
    return buttons;
}

void DeviceControls::releaseAll() {
    released_.insert(released_.end(), held_.begin(), held_.end());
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
    const std::vector<std::string> released = std::move(released_);
    pressed_.clear();
    released_.clear();
    if (auto* input = world.system<Input>()) {
        auto named = [](const std::string& device) -> const std::string* {
            if (device.rfind("pad:", 0) != 0) return nullptr;
            auto it = padButtons().find(device.substr(4));
            return it == padButtons().end() ? nullptr : &it->second;
        };
        for (const std::string& device : released)
            if (const std::string* button = named(device)) input->releaseButton(*button);
        for (const std::string& device : pressed)
            if (const std::string* button = named(device)) input->pressButton(*button);
    }
    for (const std::string& input : pressed)
        for (KeyBinding* binding : world.componentsOfType<KeyBinding>())
            if (binding->isActiveAndEnabled() && binds(*binding, input))
                if (auto* button = binding->gameObject().GetComponent<Button>()) button->Click();
    const Vec2 direction = steer();
    for (Joystick* joystick : world.componentsOfType<Joystick>())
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
