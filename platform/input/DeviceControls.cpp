#include "platform/input/DeviceControls.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/input/KeyBinding.h"
#include "platform/input/KeyTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace engine {

namespace {
bool binds(const KeyBinding& binding, const std::string& input) {
    return (!binding.key.empty() && input == "key:" + binding.key) ||
           (!binding.padButton.empty() && input == "pad:" + binding.padButton);
}

template <class List> bool listed(const List& list, const std::string& input) {
    return std::find(std::begin(list), std::end(list), input) != std::end(list);
}

const DirectionInput* direction(const std::string& input) {
    for (const DirectionInput& d : kDirectionInputs)
        if (d.input == input) return &d;
    return nullptr;
}

// The stick's way as one of the four directions once it is pushed past half way; zero below.
Vec2 stickStep(Vec2 stick) {
    constexpr float kPushed = 0.5f;
    if (std::max(std::fabs(stick.x), std::fabs(stick.y)) < kPushed) return {0.0f, 0.0f};
    if (std::fabs(stick.x) > std::fabs(stick.y)) return {std::copysign(1.0f, stick.x), 0.0f};
    return {0.0f, std::copysign(1.0f, stick.y)};
}
}

void DeviceControls::press(const std::string& input) {
    // The developer keys (inspector, controls list) are not play: they leave the device as it was.
    if (input.rfind("pad:", 0) == 0)
        device_ = Device::Gamepad;
    else if (input != "key:f1" && input != "key:f2")
        device_ = Device::Keyboard;
    if (held_.insert(input).second) pressed_.push_back(input);
}

void DeviceControls::padStick(Vec2 value) {
    // A stick rests a little off centre and is brushed against: only a push counts as playing.
    if (stickStep(value) != Vec2{0.0f, 0.0f}) device_ = Device::Gamepad;
    stick_ = value;
}

std::string DeviceControls::forDevice(const std::string& text, Device device) {
    std::string shown;
    std::size_t from = 0;
    for (std::size_t open; (open = text.find('{', from)) != std::string::npos;) {
        const std::size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        shown += text.substr(from, open - from);
        std::vector<std::string> parts{""};
        for (std::size_t i = open + 1; i < close; ++i)
            if (text[i] == '|')
                parts.emplace_back();
            else
                parts.back() += text[i];
        const auto index = static_cast<std::size_t>(device == Device::Keyboard  ? 0
                                                    : device == Device::Gamepad ? 1
                                                                                : 2);
        if (index < parts.size()) shown += parts[index];
        from = close + 1;
    }
    return shown + text.substr(from);
}

void DeviceControls::release(const std::string& input) {
    if (held_.erase(input)) released_.push_back(input);
}

const std::map<std::string, std::string>& DeviceControls::padButtons() {
    static const std::map<std::string, std::string> buttons = {{"a", "Jump"}, {"x", "Fire1"}};
    return buttons;
}

std::string DeviceControls::padButtonLabel(const std::string& button) {
    static const std::map<std::string, std::string> labels = {{"a", "A"},
                                                              {"b", "B"},
                                                              {"x", "X"},
                                                              {"y", "Y"},
                                                              {"back", "Back"},
                                                              {"start", "Start"},
                                                              {"leftstick", "L3"},
                                                              {"rightstick", "R3"},
                                                              {"leftshoulder", "LB"},
                                                              {"rightshoulder", "RB"}};
    const auto it = labels.find(button);
    return it == labels.end() ? button : it->second;
}

void DeviceControls::releaseAll() {
    released_.insert(released_.end(), held_.begin(), held_.end());
    held_.clear();
    stick_ = {0.0f, 0.0f};
}

Vec2 DeviceControls::steer() const {
    // Two keys of one direction (up and w) count once; opposite ones cancel.
    Vec2 digital{0.0f, 0.0f};
    for (const Vec2 way : {Vec2{1.0f, 0.0f}, Vec2{-1.0f, 0.0f}, Vec2{0.0f, 1.0f}, Vec2{0.0f, -1.0f}})
        for (const DirectionInput& d : kDirectionInputs)
            if (d.direction == way && held_.count(std::string(d.input))) {
                digital += way;
                break;
            }
    return glm::clamp(digital + stick_, Vec2{-1.0f}, Vec2{1.0f});
}

bool DeviceControls::navigate(World& world, const std::string& input) {
    auto* focus = world.system<UiFocus>();
    if (!focus) return false;
    if (const DirectionInput* d = direction(input)) return focus->move(world, d->direction);
    if (listed(kPressInputs, input)) return focus->press(world);
    if (listed(kBackInputs, input)) return focus->back(world);
    return false;
}

void DeviceControls::sampleInput(World& world) {
    std::vector<std::string> pressed = std::move(pressed_);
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
    // The stick moves the focus one step each time it is pushed past half way.
    const Vec2 step = stickStep(stick_);
    if (step != lastStickStep_ && step != Vec2{0.0f, 0.0f})
        if (auto* focus = world.system<UiFocus>()) focus->move(world, step);
    lastStickStep_ = step;
    // While a panel is shown the navigation inputs are its own; otherwise they act as bound.
    // A click runs game code, which may change the bindings: each input reads the list afresh.
    for (const std::string& input : pressed) {
        if (navigate(world, input)) continue;
        // One press acts on the buttons usable when it came: the pause button that shows the resume
        // button must not have the same press resume at once.
        std::vector<Ref<Button>> targets;
        for (KeyBinding* binding : world.enabledComponents<KeyBinding>())
            if (binding->isActiveAndEnabled() && binds(*binding, input))
                if (auto* button = binding->gameObject().GetComponent<Button>(); button && button->usable())
                    targets.emplace_back(button);
        for (const Ref<Button>& button : targets)
            if (button) button->Click();
    }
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
