/*
 * Turns the command line into one run and its result into the process's exit code. main parses the
 * arguments and hands them to one mode; checking scene files and playing without a window are done
 * here, the bot and the window elsewhere. A headless run builds a runtime, loads a scene or starts
 * a replay, then steps the world in a loop, and writes the recording and the state dump only after
 * that loop has ended.
 */
#include "app/AutoplayBot.h"
#include "app/CommandLine.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/Replay.h"
#include "app/Runtime.h"
#include "app/ScratchDir.h"
#include "app/StateDump.h"
#include "app/WindowedGame.h"
#include "platform/core/SceneLoader.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Checks the files named on the command line or, when none are, the .json files directly inside
// the content folder's scenes and templates. With 5 files of which 2 have problems it prints "3 of
// 5 files are sound" and returns 1. The scratch folder is declared before the runtime that uses it
// as data folder, so it is destroyed after it.
int validate(const CommandLine& cl) {
    ScratchDir scratch;
    RuntimeOptions options;
    options.dataDir = scratch.path;
    Runtime runtime(options);
    std::vector<fs::path> files(cl.files.begin(), cl.files.end());
    if (files.empty()) {
        const fs::path content = runtime.world().settings().contentDir;
        for (const char* folder : {"scenes", "templates"})
            if (fs::is_directory(content / folder))
                for (const auto& entry : fs::directory_iterator(content / folder))
                    if (entry.path().extension() == ".json") files.push_back(entry.path());
        // Directory iteration has no set order; sorting makes the problems come out in the same
        // order on each run.
        std::sort(files.begin(), files.end());
    }
    int broken = 0;
    for (const fs::path& file : files) {
        const auto problems = runtime.world().loader().check(file);
        if (problems.empty()) continue;
        ++broken;
        for (const std::string& p : problems)
            std::cerr << p << "\n";
    }
    std::cout << files.size() - broken << " of " << files.size() << " files are sound\n";
    return broken == 0 ? 0 : 1;
}

int runHeadless(const CommandLine& cl) {
    std::optional<Replay> replay;
    if (!openReplay(cl.replay, replay)) return 1;
    RuntimeOptions options;
    if (replay) {
        options = replay->options(true);
    } else {
        options.dataDir = cl.dataDir;
        options.seed = cl.seed;
    }
    Runtime runtime(options);
    engine::World& world = runtime.world();
    world.log().setSink([](const engine::Log::Line& line) {
        if (line.level != engine::Log::Level::Info) std::cerr << line.text << "\n";
    });
    // The sink is set only once the runtime is built, so what was logged before that is printed
    // here, Info lines included.
    for (const auto& line : world.log().lines())
        std::cerr << line.text << "\n";

    const std::string scene = cl.scene.empty() ? "MainMenu" : cl.scene;
    std::optional<InputScript> script;
    RecordingFile recording;
    try {
        if (!cl.script.empty()) script = InputScript::read(cl.script);
        if (!cl.record.empty())
            recording.open(cl.record, world, "headless", scene, cl.frameTime, script ? &*script : nullptr);
        if (replay)
            replay->start(world);
        else
            world.loadSceneNow(scene);
    } catch (const std::exception& e) {
        std::cerr << "corvalenta: " << e.what() << "\n";
        return 1;
    }

    const double seconds = cl.seconds.value_or(10.0);
    const auto frameTime = static_cast<float>(cl.frameTime);
    long frame = 0;
    try {
        while (!world.quitRequested()) {
            // The end is tested before a step: a frame count of 3 plays frames 0, 1 and 2, and a
            // count of 0 plays none. A replay ends by its own recording, and a frame count takes
            // precedence over the seconds. The small tolerance ends a run whose summed clock falls
            // a hair short of the limit, instead of playing one more step.
            if (replay ? replay->finished()
                       : (cl.frames ? frame >= *cl.frames : world.time().unscaledTime + 1e-9 >= seconds))
                break;
            // The same float goes to the step and to the recorder, so a recording holds the step
            // lengths that were played. Input has to be fed before the step that reads it, and the
            // replay is checked against the world after it.
            const float dt = replay ? replay->feed(world) : frameTime;
            if (script) script->feed(world);
            world.step(dt);
            if (replay) replay->check(world);
            if (recording.recorder) recording.recorder->frameDone(dt);
            ++frame;
        }
    } catch (const InputRecording::Error& e) {
        // A replay that went another way stops there: what follows would be a game nobody played.
        std::cerr << "corvalenta: " << e.what() << "\n";
        return 1;
    }
    // A recording that cannot be written ends the run here, before any dump is made.
    if (recording.recorder && !recording.recorder->finish()) {
        std::cerr << "corvalenta: cannot write " << cl.record << "\n";
        return 1;
    }
    if (!cl.dump.empty() && !writeStateDump(world, cl.dump)) return 1;
    // The run is played to its end, so the dump shows what the script did; its errors still fail it.
    if (script && !script->errors().empty()) {
        std::cerr << "corvalenta: " << cl.script << " went wrong " << script->errors().size()
                  << " time(s):\n";
        for (const std::string& error : script->errors())
            std::cerr << "  " << error << "\n";
        return 1;
    }
    return 0;
}

}

// Returns 2 with the usage text for a bad command line, 1 for a failed setup, and otherwise what
// the chosen mode returns. The two try blocks stay apart because std::invalid_argument is not a
// std::runtime_error.
int main(int argc, char** argv) {
    CommandLine cl;
    try {
        cl = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "corvalenta: " << e.what() << "\n" << kUsage;
        return 2;
    }
    // What cannot be set up at all (no data folder, no temporary folder) is said in one line.
    try {
        switch (cl.mode) {
        case CommandLine::Mode::Help:
            std::cout << kUsage;
            return 0;
        case CommandLine::Mode::Validate:
            return validate(cl);
        case CommandLine::Mode::Bot:
            return runBot(cl.botMode, cl.botLevel, cl.seed, {cl.botLazy, cl.botForwardOnly, !cl.botNoBurst},
                          cl.recordFailures);
        case CommandLine::Mode::Headless:
            return runHeadless(cl);
        case CommandLine::Mode::Window:
            return runWindowed(cl);
        }
    } catch (const std::runtime_error& e) {
        std::cerr << "corvalenta: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
