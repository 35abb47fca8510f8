/*
 * Gathers key, named button and axis changes between frames and turns them into one state per
 * sample. The feeding methods fill only the pending sets, and sampleInput moves these into the
 * held, down and up sets that the getters read. Named buttons live in the same sets under a
 * "button:" prefix, so they get the same edges as keys.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace engine {

const std::map<std::string, std::vector<std::string>>& Input::buttonKeys() {
    static const std::map<std::string, std::vector<std::string>> keys = {
        {"Fire1", {"left ctrl", "right ctrl"}},
        {"Jump", {"space"}},
    };
    return keys;
}

bool Input::GetButton(const std::string& button) const {
    if (GetKey("button:" + button)) return true;
    auto it = buttonKeys().find(button);
    if (it == buttonKeys().end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](const std::string& k) { return GetKey(k); });
}

bool Input::GetButtonDown(const std::string& button) const {
    if (GetKeyDown("button:" + button)) return true;
    auto it = buttonKeys().find(button);
    if (it == buttonKeys().end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const std::string& k) { return GetKeyDown(k); });
}

float Input::GetAxis(const std::string& axis) const {
    auto it = axes_.find(axis);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::pressKey(const std::string& key) {
    pendingDown_.insert(key);
    pendingUp_.erase(key);
}

void Input::releaseKey(const std::string& key) {
    // A press still waiting to be sampled is kept as a tap so it is not lost.
    if (pendingDown_.erase(key))
        tapped_.insert(key);
    else
        pendingUp_.insert(key);
}

void Input::tapKey(const std::string& key) {
    pendingDown_.erase(key);
    tapped_.insert(key);
}

void Input::setAxis(const std::string& axis, float value) {
    pendingAxes_[axis] = std::clamp(value, -1.0f, 1.0f);
}

void Input::sampleInput(World&) {
    down_.clear();
    up_.clear();
    // Releases run before presses: a key tapped in two frames running goes up and down again in
    // the second, whereas the other order would lose that press.
    for (const std::string& key : releaseNext_)
        if (held_.erase(key)) up_.insert(key);
    releaseNext_.clear();
    for (const std::string& key : pendingUp_)
        if (held_.erase(key)) up_.insert(key);
    // A key already held gets no second down edge, however often it is pressed.
    for (const std::string& key : pendingDown_)
        if (held_.insert(key).second) down_.insert(key);
    for (const std::string& key : tapped_) {
        if (held_.insert(key).second) down_.insert(key);
        // Held for this frame, let go at the next sample.
        releaseNext_.insert(key);
    }
    pendingUp_.clear();
    pendingDown_.clear();
    tapped_.clear();
    // Axes not set since the last sample keep their value.
    for (auto& [axis, value] : pendingAxes_)
        axes_[axis] = value;
    pendingAxes_.clear();
}

}
