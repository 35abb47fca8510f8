#pragma once

#include "platform/core/TypeInfo.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class World;
}

// Timed input for headless runs, read from a JSON file:
//   {"events": [
//     {"at": 1.0, "press": "Canvas/StartPanel/Play"},            click a button by object path
//     {"at": 2.0, "axes": [0.0, 1.0]},                           the pad's stick: Horizontal, Vertical
//     {"at": 2.5, "key": "space"},                               tap a key (down for one frame)
//     {"at": 2.5, "hold": "w"}, {"at": 3.0, "release": "w"},     hold and release a key
//     {"at": 3.0, "call": "@Controller#GameController", "method": "BtnPause", "arg": true},
//     {"at": 4.0, "advert": "watch"}                             the advert on screen: "watch" or "close"
// Keys and the stick act as a player's do (see PlayerInput): they steer and press the on-screen
// controls, move the focus on a shown panel, and do nothing while the controls are off.
//   ]}
// "at" is seconds of unscaled time from the start of the run; "frame": N may stand instead.
class InputScript {
public:
    struct Event {
        double at = 0.0;
        long frame = -1;  // used instead of `at` when set
        std::string kind; // press, axes, key, hold, release, call, advert
        std::string target;
        std::string method;
        engine::Json value;
    };

    // Throws std::runtime_error naming the file and the event when the script is malformed, a key
    // name is unknown or the file cannot be read.
    static InputScript read(const std::filesystem::path& file);

    // Feeds every event that is due before the next frame runs. Problems (a button or method that is
    // not there) go to the world's log as errors and to errors().
    void feed(engine::World& world);
    bool finished() const { return next_ >= events_.size(); }
    const std::vector<std::string>& errors() const { return errors_; }

    // Told of every press and call as it is made (keys, the stick and adverts are told by their own
    // way in); empty for none.
    void setListener(std::function<void(const Event&)> listener) { listener_ = std::move(listener); }
    // Makes a press or a call as a script does; returns the problem, already in the world's log as
    // an error, or an empty text.
    static std::string pressOrCall(engine::World& world, const Event& event);

private:
    void apply(engine::World& world, const Event& event);
    void fail(engine::World& world, const std::string& problem);
    static std::string logProblem(engine::World& world, const std::string& problem);
    std::function<void(const Event&)> listener_;
    std::vector<Event> events_;
    std::vector<std::string> errors_;
    std::size_t next_ = 0;
};
