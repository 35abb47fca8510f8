#pragma once

#include "app/InputRecording.h"

#include <fstream>
#include <optional>
#include <ostream>
#include <string>

namespace engine {
class World;
}

// Keeps what comes into a run, frame by frame, as an InputRecording: the player's keys, pad and
// stick, the pointers, a script's presses and calls, the window's size, each frame's time step and
// what the advertising network answered. Make it once the store is as the play starts and before
// the first frame; it writes the header at once and a line after every frame.
class InputRecorder {
public:
    InputRecorder(engine::World& world, std::ostream& out, const std::string& driver,
                  const std::string& scene, double frameTime);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // A script's presses and calls go in through it, not through the player's input.
    void listenTo(InputScript& script);
    // After each World::step, with the time step it took.
    void frameDone(float dt);
    // Writes the end line. False when anything could not be written.
    bool finish();

private:
    engine::World& world_;
    std::ostream& out_;
    InputRecording::Frame frame_;
    InputRecording::Input screen_; // as the last frame had it
    long frames_ = 0;
};

// A run's recording when the command line asks for one: the file and the recorder writing it.
struct RecordingFile {
    std::ofstream file;
    std::optional<InputRecorder> recorder;

    // Opens `path` (throws when it cannot be written) and starts recording. Call it before the scene
    // loads, so the recording keeps the store as the play found it.
    void open(const std::string& path, engine::World& world, const std::string& driver,
              const std::string& scene, double frameTime, InputScript* script);
};
