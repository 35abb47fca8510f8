/*
 * Plays a recording back into a world so that the run repeats what was recorded. Construction
 * reads and checks the file, options and start put the recorded starting state in place, and then
 * each frame is fed before it runs and checked afterwards. When the game's adverts no longer match
 * the recording, an error naming the recording's line ends the replay.
 */
#include "app/Replay.h"

#include "platform/adsdk/AdvertSystem.h"
#include "platform/core/World.h"

#include <iostream>

Replay::Replay(const std::filesystem::path& file, const std::filesystem::path& contentDir)
    : file_(file.string()), recording_(InputRecording::read(file, contentDir)),
      scratch_(std::make_unique<ScratchDir>()) {
    const InputRecording::Header& h = recording_.header;
    screen_.width = h.screenWidth;
    screen_.height = h.screenHeight;
    screen_.displayWidth = h.displayWidth;
    screen_.displayHeight = h.displayHeight;
}

// The seed and advert settings come from the recording, while saved data goes to the replay's own
// scratch directory.
RuntimeOptions Replay::options(bool headless) const {
    RuntimeOptions options;
    options.dataDir = scratch_->path;
    options.seed = recording_.header.seed;
    options.headless = headless;
    options.replayedAdverts = recording_.header.adverts;
    return options;
}

void Replay::start(engine::World& world) {
    engine::Preferences& prefs = world.prefs();
    // A stored value is an int or else a float, and is put back as the type it had.
    for (const auto& e : recording_.header.prefs) {
        if (const int* i = std::get_if<int>(&e.value))
            prefs.SetInt(e.key, *i);
        else
            prefs.SetFloat(e.key, std::get<float>(e.value));
    }
    // The replay's own start-up has been said already; its state is to be the play's.
    world.log().replaceLines(recording_.header.log);
    applyScreen(world);
    world.app().fullScreen = recording_.header.fullScreen;
    // Comes last, so that the scene loads with the recorded preferences, screen and log already in
    // place.
    world.loadSceneNow(recording_.header.scene);
}

void Replay::applyScreen(engine::World& world) const {
    engine::App& app = world.app();
    app.screenWidth = screen_.width;
    app.screenHeight = screen_.height;
    app.displayWidth = screen_.displayWidth;
    app.displayHeight = screen_.displayHeight;
}

// Takes the next frame and moves on without a bounds check, so the caller must stop when the
// frames run out. Returns the recorded step for the frame to run with.
float Replay::feed(engine::World& world) {
    const InputRecording::Frame& frame = recording_.frames[next_++];
    using Kind = InputRecording::Input::Kind;
    for (const InputRecording::Input& in : frame.inputs) {
        switch (in.kind) {
        case Kind::Player:
            if (auto* player = world.system<engine::PlayerInput>()) player->make(in.player);
            break;
        case Kind::Pointer:
            if (auto* pointer = world.system<engine::PointerInput>()) pointer->report(in.pointer);
            break;
        case Kind::Script:
            // The returned problem can be dropped: it is already in the world's log, as it was in
            // the play.
            InputScript::pressOrCall(world, in.script);
            break;
        case Kind::Screen:
            // Kept until the next Screen input, because applyScreen sets the size again on every
            // frame.
            screen_ = in;
            break;
        }
    }
    // A window's own size comes and goes; the game is laid out at the recorded one.
    applyScreen(world);
    auto* adverts = world.system<engine::AdvertSystem>();
    if (!adverts) return frame.dt;
    // The viewer's closing is input like a key; the network's steps that follow come in the frame.
    for (const adsdk::AdAnswer& a : frame.answers)
        if (a.what == "viewer" &&
            !(a.result == "watch" ? adverts->sdk().watchShown() : adverts->sdk().closeShown()))
            fail(frame, "the recording's viewer " + std::string(a.result == "watch" ? "watches" : "closes") +
                            " an advert, but there is none on screen (the game went another way)");
    // Handed over after the viewer's own actions have been made, and before the frame that will
    // use them.
    adverts->answerNextFrame(frame.answers);
    return frame.dt;
}

// Belongs after the frame has run: next_ - 1 is the frame last fed, so feed must have been called
// at least once.
void Replay::check(engine::World& world) const {
    const auto* adverts = world.system<engine::AdvertSystem>();
    if (adverts && !adverts->replayProblem().empty())
        fail(recording_.frames[next_ - 1], adverts->replayProblem() + " (the game went another way)");
}

void Replay::fail(const InputRecording::Frame& frame, const std::string& problem) const {
    throw InputRecording::Error(file_ + ": line " + std::to_string(frame.line) + ": " + problem);
}

// An empty path means no replay was asked for: that is a success, and replay is left as it was.
// False means the recording was refused and the reason printed.
bool openReplay(const std::string& path, std::optional<Replay>& replay) {
    try {
        if (!path.empty()) replay.emplace(path, defaultContentDir());
        return true;
    } catch (const InputRecording::Error& e) {
        std::cerr << "corvalenta: " << e.what() << "\n";
        return false;
    }
}
