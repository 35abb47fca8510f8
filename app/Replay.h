#pragma once

#include "app/InputRecording.h"
#include "app/Runtime.h"
#include "app/ScratchDir.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class World;
}

// Plays a recording back. The run is set up as the play's was (seed, the store as the play found it,
// in a data folder of its own, and the advertising network's settings, answering from the
// recording), and each frame gets the recorded input through the player's own ways in (PlayerInput,
// PointerInput, a script's presses and calls) and the recorded time step.
class Replay {
public:
    // Throws InputRecording::Error naming the file and line of what is wrong with it.
    Replay(const std::filesystem::path& file, const std::filesystem::path& contentDir);

    const InputRecording::Header& header() const { return recording_.header; }
    // The runtime a replay needs; `headless` as the replay is shown, whoever played it.
    RuntimeOptions options(bool headless) const;
    // Puts the recorded store and start-up log lines in place and loads the scene.
    void start(engine::World& world);

    bool finished() const { return next_ >= recording_.frames.size(); }
    // Before a frame: makes its recorded input and sets the recorded screen; returns its time step.
    // Throws InputRecording::Error when the game is not where the recording was (an advert to
    // close that is not on screen).
    float feed(engine::World& world);
    // After the frame: throws InputRecording::Error when the advertising network was not waiting on
    // what the recording answered.
    void check(engine::World& world) const;

private:
    [[noreturn]] void fail(const InputRecording::Frame& frame, const std::string& problem) const;
    void applyScreen(engine::World& world) const;

    std::string file_;
    InputRecording recording_;
    std::unique_ptr<ScratchDir> scratch_;
    InputRecording::Input screen_;
    std::size_t next_ = 0;
};

// Reads the recording at `path` (none when it is empty) into `replay`. False when it is refused, with
// the reason on standard error, so that a damaged recording ends the run before anything opens.
bool openReplay(const std::string& path, std::optional<Replay>& replay);
