/*
 * Turns what reaches a world's input systems into lines of a recording while the world runs. The
 * constructor writes the header and hooks listeners, which append each event to frame_ in order of
 * arrival. frameDone() then writes frame_ as one line and empties it, so an event belongs to the
 * first frameDone() after it. finish() closes the file with the number of frames written.
 */
#include "app/InputRecorder.h"

#include "platform/adsdk/AdvertSystem.h"
#include "platform/core/World.h"

#include <stdexcept>

namespace {

// Also serves as the remembered size, so a change can be compared and written in the same form.
InputRecording::Input screenOf(const engine::App& app) {
    InputRecording::Input in;
    in.kind = InputRecording::Input::Kind::Screen;
    in.width = app.screenWidth;
    in.height = app.screenHeight;
    in.displayWidth = app.displayWidth;
    in.displayHeight = app.displayHeight;
    return in;
}

bool sameScreen(const InputRecording::Input& a, const InputRecording::Input& b) {
    return a.width == b.width && a.height == b.height && a.displayWidth == b.displayWidth &&
           a.displayHeight == b.displayHeight;
}

}

InputRecorder::InputRecorder(engine::World& world, std::ostream& out, const std::string& driver,
                             const std::string& scene, double frameTime)
    : world_(world), out_(out), screen_(screenOf(world.app())) {
    InputRecording::Header header;
    header.driver = driver;
    header.scene = scene;
    header.seed = world.settings().seed;
    header.frameTime = frameTime;
    header.screenWidth = screen_.width;
    header.screenHeight = screen_.height;
    header.displayWidth = screen_.displayWidth;
    header.displayHeight = screen_.displayHeight;
    header.fullScreen = world.app().fullScreen;
    header.prefs = world.prefs().entries();
    header.content = InputRecording::contentHashes(world.settings().contentDir);
    header.log = world.log().lines();
    if (auto* adverts = world.system<engine::AdvertSystem>()) {
        header.adverts = adverts->sdk().settings();
        adverts->sdk().keepAnswers();
    }
    out_ << InputRecording::headerLine(header);

    using Kind = InputRecording::Input::Kind;
    if (auto* player = world.system<engine::PlayerInput>())
        player->setListener([this](const engine::PlayerInput::Call& call) {
            InputRecording::Input in;
            in.kind = Kind::Player;
            in.player = call;
            frame_.inputs.push_back(std::move(in));
        });
    if (auto* pointer = world.system<engine::PointerInput>())
        pointer->setListener([this](const engine::PointerInput::Event& event) {
            InputRecording::Input in;
            in.kind = Kind::Pointer;
            in.pointer = event;
            frame_.inputs.push_back(std::move(in));
        });
}

// The listeners hold this recorder's address, so they are cleared before it goes.
InputRecorder::~InputRecorder() {
    if (auto* player = world_.system<engine::PlayerInput>()) player->setListener({});
    if (auto* pointer = world_.system<engine::PointerInput>()) pointer->setListener({});
}

void InputRecorder::listenTo(InputScript& script) {
    script.setListener([this](const InputScript::Event& event) {
        InputRecording::Input in;
        in.kind = InputRecording::Input::Kind::Script;
        in.script = event;
        frame_.inputs.push_back(std::move(in));
    });
}

void InputRecorder::frameDone(float dt) {
    // The size the frame was laid out at: the window's driver sets it before the frame runs.
    const InputRecording::Input screen = screenOf(world_.app());
    // The size goes ahead of the frame's other inputs because the frame was laid out with it
    // before they counted. The first frame is compared with the size in the header, so an
    // unchanged window adds nothing.
    if (!sameScreen(screen, screen_)) frame_.inputs.insert(frame_.inputs.begin(), screen);
    screen_ = screen;
    frame_.dt = dt;
    if (auto* adverts = world_.system<engine::AdvertSystem>()) frame_.answers = adverts->sdk().takeAnswers();
    // Counting up before writing numbers the first frame 1, which InputRecording::read() demands.
    out_ << InputRecording::frameLine(++frames_, frame_);
    frame_ = {};
}

// A failed write leaves the stream in a failed state, so this one test after the flush also covers
// the header and the frame lines.
bool InputRecorder::finish() {
    out_ << InputRecording::endLine(frames_);
    out_.flush();
    return static_cast<bool>(out_);
}

void RecordingFile::open(const std::string& path, engine::World& world, const std::string& driver,
                         const std::string& scene, double frameTime, InputScript* script) {
    file.open(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot write " + path);
    // The file must be open by now, as the recorder's constructor writes to it at once.
    recorder.emplace(world, file, driver, scene, frameTime);
    if (script) recorder->listenTo(*script);
}
