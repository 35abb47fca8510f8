#pragma once

#include "platform/core/System.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Keys, named axes and named buttons as game code reads them. Drivers and scripts feed it; what they
// feed takes effect when the frame samples input (before Update), so a whole frame sees one state.
// Key names are lower case: "a".."z", "0".."9", "space", "return", "escape", "left", "f5", ...
class Input final : public System {
public:
    const char* name() const override { return "input"; }
    bool GetKey(const std::string& key) const { return held_.count(key) > 0; }
    bool GetKeyDown(const std::string& key) const { return down_.count(key) > 0; }
    bool GetKeyUp(const std::string& key) const { return up_.count(key) > 0; }
    // -1..1; 0 for an axis nothing has set.
    float GetAxis(const std::string& axis) const;
    // Named buttons ("Fire1", "Jump"): pressed by their keys (buttonKeys), or through pressButton by
    // the gamepad (DeviceControls) and on-screen controls (NamedButton).
    bool GetButton(const std::string& button) const;
    bool GetButtonDown(const std::string& button) const;
    // The keys of each named button: "Fire1" the Ctrl keys, "Jump" the space bar.
    static const std::map<std::string, std::vector<std::string>>& buttonKeys();

    // Feeding. A key pressed and released between two samples still counts as one press.
    void pressKey(const std::string& key);
    void releaseKey(const std::string& key);
    // Down for exactly one sampled frame.
    void tapKey(const std::string& key);
    // Clamped to -1..1.
    void setAxis(const std::string& axis, float value);
    void pressButton(const std::string& button) { pressKey("button:" + button); }
    void releaseButton(const std::string& button) { releaseKey("button:" + button); }

    void sampleInput(World&) override;

private:
    std::set<std::string> held_, down_, up_;
    std::set<std::string> pendingDown_, pendingUp_, tapped_, releaseNext_;
    std::map<std::string, float> axes_, pendingAxes_;
};

}
