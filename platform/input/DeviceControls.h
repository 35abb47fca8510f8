#pragma once

#include "platform/core/Math.h"
#include "platform/core/System.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Button;

// The keyboard and the gamepad on the on-screen controls. While a panel is shown (see UiFocus) the
// direction, press and back inputs of KeyTable.h move its focus, press the focused control and go
// back. Otherwise a key or pad button that goes down presses every Button whose KeyBinding names it
// (a click, so an unusable button ignores it), and the direction inputs and the pad's left stick
// steer every Joystick. Both act only through the controls themselves, so nothing happens while
// their canvas is disabled. Events take effect when the frame samples input, before Update.
class DeviceControls final : public System {
public:
    // What the player last played with: the on-screen controls, the focus ring and the texts that name
    // a control follow it (see forDevice). None until the first play: then the on-screen controls and
    // the ring both show, and texts read as for a pointer.
    enum class Device { None, Pointer, Keyboard, Gamepad };

    const char* name() const override { return "device controls"; }
    Device device() const { return device_; }
    // A mouse button or a finger went down.
    void pointerUsed() { device_ = Device::Pointer; }
    // Key names as Input has them ("left", "w", "space"); pad buttons by SDL's names ("a", "dpup").
    void keyDown(const std::string& key) { press("key:" + key); }
    void keyUp(const std::string& key) { release("key:" + key); }
    void padButtonDown(const std::string& button) { press("pad:" + button); }
    void padButtonUp(const std::string& button) { release("pad:" + button); }
    // The left stick, each axis -1..1, right and up positive, dead zone already taken out.
    void padStick(Vec2 value);
    // Lets go of everything, as when the window loses focus or the pad is unplugged.
    void releaseAll();

    void sampleInput(World& world) override;

    // The named buttons the pad presses: "a" is "Jump", "x" is "Fire1".
    static const std::map<std::string, std::string>& padButtons();

    // How a pad button is printed on screen: "a" is "A", "rightstick" is "R3"; SDL's name for the rest.
    static std::string padButtonLabel(const std::string& button);

    // A key or pad button bound to the button is held.
    bool held(const Button& button) const;

    // `text` as `device` shows it: each "{keyboard|gamepad|pointer}" in it becomes the part for the
    // device (the pointer's part, also None's, may be left out, and is then empty), so a hint names the
    // key, the pad button or the on-screen button the player can actually press.
    static std::string forDevice(const std::string& text, Device device);

private:
    void press(const std::string& input);
    void release(const std::string& input);
    Vec2 steer() const;
    // Hands a navigation input to the focus; false when no panel took it.
    bool navigate(World& world, const std::string& input);

    std::set<std::string> held_;
    std::vector<std::string> pressed_;  // went down since the last sample, in order
    std::vector<std::string> released_; // went up since the last sample
    Vec2 stick_{0.0f, 0.0f};
    Vec2 lastStickStep_{0.0f, 0.0f};
    Device device_ = Device::None;
};

}
