#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the player or a tool asked for on the command line.
struct CommandLine {
    enum class Mode { Window, Headless, Validate, Bot, Help };
    Mode mode = Mode::Window;
    std::string scene;             // empty: "MainMenu"
    std::optional<double> seconds; // headless run length
    std::optional<long> frames;
    double frameTime = 1.0 / 60.0;
    std::uint64_t seed = 1;
    std::string dataDir;
    std::string script;
    std::string dump;
    std::string screenshot;
    bool fullScreen = false;
    bool overlapFrames = true;      // a window's frame rasterised while the next is drawn
    std::string record;             // write the play's input to this file
    std::string replay;             // play this recording back (headless, or in a window with --window)
    bool window = false;            // --replay in a window
    std::string recordFailures;     // bot: where recordings of the levels it did not win as it should go
    std::vector<std::string> files; // validate
    int botMode = -1;               // bot: the mode number, -1 for every mode
    int botLevel = -1;              // bot: the level's index in its set, -1 for every level
    bool botLazy = false;           // bot: press Play and nothing else
    bool botForwardOnly = false;    // bot: hold the stick forward and nothing else
    bool botNoBurst = false;        // bot: race the line but never press Burst

    // About 46 hours at 60 frames a second: more is a mistake, not a run.
    static constexpr long kMaxFrames = 10'000'000;

    // Throws std::invalid_argument with a message fit for the player.
    static CommandLine parse(const std::vector<std::string>& args);
};

extern const char* const kUsage;
