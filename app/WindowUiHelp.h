#pragma once

// The controls panel: every key, mouse and gamepad control of the game, on F2, with a small hint in
// the corner while it is closed. Draws into the current ImGui frame.
class WindowUiHelp {
public:
    void toggle() { open_ = !open_; }
    bool open() const { return open_; }
    void draw();

private:
    bool open_ = false;
};
