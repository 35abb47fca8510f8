#pragma once

#include "platform/core/Math.h"
#include "platform/core/System.h"

#include <functional>
#include <set>
#include <string>

namespace engine {

class DeviceControls;
class Input;

// The one way in for a player's keys, pad buttons and stick, shared by the window and by scripted
// runs: a key reaches both the game's key state (Input) and the on-screen controls it presses or
// steers (DeviceControls), so a script that holds "w" moves the bull exactly as the keyboard does,
// and nothing steers while the controls canvas is off. A system only so both can find it; it takes
// no part in the frame.
class PlayerInput final : public System {
public:
    PlayerInput(Input& input, DeviceControls& devices) : input_(input), devices_(devices) {}
    const char* name() const override { return "player input"; }

    // Key names as Input has them ("w", "space", "left shift"); a key already down is not pressed again.
    void keyDown(const std::string& key);
    void keyUp(const std::string& key);
    // Down for one frame.
    void keyTap(const std::string& key);
    // SDL's game controller button names ("a", "start", "dpup").
    void padButtonDown(const std::string& button);
    void padButtonUp(const std::string& button);
    // The left stick, each axis -1..1, right and up positive.
    void padStick(Vec2 value);
    // Lets go of every key, pad button and the stick, as when the window loses focus.
    void releaseAll();

    // One call above, as a recording keeps it and a replay makes it again.
    struct Call {
        enum class Kind { KeyDown, KeyUp, KeyTap, PadDown, PadUp, Stick, ReleaseAll };
        Kind kind = Kind::KeyDown;
        std::string name; // the key or pad button
        Vec2 stick{0.0f, 0.0f};
    };
    // Makes `call` as its driver made it.
    void make(const Call& call);
    // Told of every call as it comes, before it acts; one listener at a time, empty for none.
    void setListener(std::function<void(const Call&)> listener) { listener_ = std::move(listener); }

private:
    void tell(Call::Kind kind, const std::string& name = {}, Vec2 stick = {0.0f, 0.0f});
    std::function<void(const Call&)> listener_;
    Input& input_;
    DeviceControls& devices_;
    std::set<std::string> keys_;
};

}
