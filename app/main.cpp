#include "app/AutoplayBot.h"
#include "app/CommandLine.h"
#include "app/InputScript.h"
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
    RuntimeOptions options;
    options.dataDir = cl.dataDir;
    options.seed = cl.seed;
    Runtime runtime(options);
    engine::World& world = runtime.world();
    world.log().setSink([](const engine::Log::Line& line) {
        if (line.level != engine::Log::Level::Info) std::cerr << line.text << "\n";
    });
    for (const auto& line : world.log().lines())
        std::cerr << line.text << "\n";

    std::optional<InputScript> script;
    try {
        if (!cl.script.empty()) script = InputScript::read(cl.script);
        world.loadSceneNow(cl.scene.empty() ? "MainMenu" : cl.scene);
    } catch (const std::exception& e) {
        std::cerr << "corvalenta: " << e.what() << "\n";
        return 1;
    }

    const double seconds = cl.seconds.value_or(10.0);
    const auto frameTime = static_cast<float>(cl.frameTime);
    long frame = 0;
    while (!world.quitRequested()) {
        if (cl.frames ? frame >= *cl.frames : world.time().unscaledTime + 1e-9 >= seconds) break;
        if (script) script->feed(world);
        world.step(frameTime);
        ++frame;
    }
    if (!cl.dump.empty()) {
        std::ofstream out(cl.dump);
        out << dumpState(world).dump(2) << "\n";
        if (!out) {
            std::cerr << "corvalenta: cannot write " << cl.dump << "\n";
            return 1;
        }
    }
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
            return runBot(cl.botMode, cl.botLevel, cl.seed, {cl.botLazy, cl.botForwardOnly, !cl.botNoBurst});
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
