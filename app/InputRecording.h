#pragma once

#include "app/InputScript.h"
#include "platform/adsdk/AdSettings.h"
#include "platform/adsdk/AdTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/input/PlayerInput.h"
#include "platform/ui/PointerInput.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// A recorded play: what the run depends on, and what came in before each frame. On disk it is JSON
// lines (README, "Recordings"): a header line, one line per frame, and an end line that says how
// many frames there were, so a file cut short is told from a whole one.
struct InputRecording {
    static constexpr int kFormat = 1;

    struct Header {
        std::string game = gameVersion();
        std::string driver; // "window" or "headless": who played it
        std::string scene;
        std::uint64_t seed = 1;
        double frameTime = 1.0 / 60.0; // headless: every frame's; in a window each frame has its own
        int screenWidth = 1280, screenHeight = 720, displayWidth = 1920, displayHeight = 1080;
        bool fullScreen = false;
        std::vector<engine::Preferences::Entry> prefs; // the store as the play found it
        adsdk::AdSettings adverts;
        std::map<std::string, std::string> content; // each scene and template file, by its hash
        std::deque<engine::Log::Line> log; // what the play's start-up said (a store or sound problem)
    };

    // One thing that came in before a frame, in the order it came.
    struct Input {
        enum class Kind { Player, Pointer, Script, Screen };
        Kind kind = Kind::Player;
        engine::PlayerInput::Call player;
        engine::PointerInput::Event pointer{engine::PointerInput::Kind::down, 0, {0.0f, 0.0f}};
        InputScript::Event script;                                      // a press or a call
        int width = 0, height = 0, displayWidth = 0, displayHeight = 0; // the window's drawable, the display
    };

    struct Frame {
        float dt = 0.0f;
        std::vector<Input> inputs;
        std::vector<adsdk::AdAnswer> answers; // what the advertising network did during the frame
        long line = 0;                        // in the file, for messages
    };

    // A damaged or mismatched recording, named by file and line.
    class Error : public std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    Header header;
    std::vector<Frame> frames;

    // Reads a whole recording and checks it against this game and its content. Throws Error.
    static InputRecording read(const std::filesystem::path& file, const std::filesystem::path& contentDir);

    static std::string headerLine(const Header& header);
    static std::string frameLine(long number, const Frame& frame);
    static std::string endLine(long frames);

    // The game's version as a recording names it.
    static std::string gameVersion();
    // Each scene and template file under `contentDir`, by path from it, with a hash of its bytes.
    static std::map<std::string, std::string> contentHashes(const std::filesystem::path& contentDir);
};
