/*
 * Runs the built game as a child process and judges it by its exit status, its output and the PNG
 * it writes. Each test puts a scene into a temporary content directory and corvalenta() runs the
 * game on it through the shell. The picture test then reads the PNG, loads the same scene in this
 * process and uses its camera to find which pixel should show the marker.
 */
#include "tests/render/OffscreenGl.h"
#include "tests/support/HeadlessWorld.h"

#include "platform/core/World.h"
#include "platform/render/Camera.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stb_image.h>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// The game's executable, built beside this test program.
fs::path game() {
    // Two levels up from the test binary, then into app: /b/tests/t gives /b/app/corvalenta.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "corvalenta";
}

struct Outcome {
    int status;
    std::string output;
};

// Runs the game with no display, drawing offscreen, on the content in `dir`.
Outcome corvalenta(const std::string& args, const test::TempDir& dir,
                   const std::string& driver = "offscreen") {
    const fs::path log = dir.path() / "output.txt";
    // Clearing both display variables keeps the game off a real desktop. The string is read by the
    // shell, so args splits at spaces, and 2>&1 after the redirect puts errors into the same log.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=" + driver +
                                " CORVALENTA_CONTENT=" + dir.path().string() +
                                " ASAN_OPTIONS=" + test::kSanitizerOptionsForGl + " " + game().string() +
                                " --data-dir " + (dir.path() / "data").string() + " " + args + " >" +
                                log.string() + " 2>&1";
    const int raw = std::system(command.c_str());
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    // system() gives a wait status, not an exit code: exit 1 arrives as 256 and is unpacked here,
    // while -1 marks a shell that did not exit normally.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // Rows run from the top, three bytes a pixel: at(20, 20) in a picture 1280 wide starts at byte
    // (20 * 1280 + 20) * 3 = 76860.
    const unsigned char* at(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    }
};

Picture readPng(const fs::path& file) {
    Picture p;
    int channels = 0;
    // Asking for 3 channels drops any alpha, which at() relies on. On failure rgb stays empty, so
    // the size has to be checked before calling at().
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
    if (!data) return p;
    p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 3);
    stbi_image_free(data);
    return p;
}

// A camera looking over a red marker off to one side, lit by a sun without shadows.
constexpr const char* kMarkerScene = R"({"objects": [
  {"name": "Sun", "rotation": [40, 20, 0], "components": [{"type": "Light", "shadows": false}, {"type": "Environment"}]},
  {"name": "Camera", "tag": "MainCamera", "position": [2, 3, -6], "rotation": [15, -10, 0],
   "components": [{"type": "Camera", "fieldOfView": 50}]},
  {"name": "Marker", "position": [3.2, 1.4, 4], "scale": [3, 5, 3],
   "components": [{"type": "MeshRenderer", "mesh": "asset:person_pelvis", "material": "asset:paint", "tint": [1, 0, 0]}]}
]})";

TEST(ScreenshotTest, WritesTheFrameWithTheMarkerWhereTheCameraPutsIt) {
    test::TempDir dir;
    dir.write("scenes/Marker.json", kMarkerScene);
    const fs::path shot = dir.path() / "shot.png";
    const Outcome run = corvalenta("--scene Marker --screenshot " + shot.string() + " --frames 120", dir);
    ASSERT_EQ(run.status, 0) << run.output;
    const Picture picture = readPng(shot);
    ASSERT_EQ(picture.width, 1280) << run.output;
    ASSERT_EQ(picture.height, 720);

    // Where the game's own camera maths puts the marker after the same 120 frames.
    test::HeadlessWorld hw(dir.path());
    hw.load("Marker");
    hw.step(120);
    const engine::Camera* camera = engine::Camera::main(hw.world());
    ASSERT_NE(camera, nullptr);
    const engine::Vec3 marker = hw.world().Find("Marker")->transform().position();
    const engine::Vec3 p = camera->WorldToScreenPoint(marker, 1280, 720);
    // A point behind the camera could still project to a pixel, so depth is checked first.
    ASSERT_GT(p.z, 0.0f);
    // Screen y counts up from the bottom and picture rows down from the top: y = 500 is row 219.
    const unsigned char* px = picture.at(static_cast<int>(p.x), 719 - static_cast<int>(p.y));
    EXPECT_GT(px[0], 90);
    EXPECT_GT(px[0], 2 * px[1]);
    EXPECT_GT(px[0], 2 * px[2]);

    // The rest of the picture is sky and haze, not one flat colour and not the marker's.
    const unsigned char* corner = picture.at(20, 20);
    EXPECT_GT(corner[2], corner[0]);
    // Samples 32 by 18 points, 40 pixels apart, and counts those whose red and blue differ from
    // the corner's by more than 30 in sum.
    int differing = 0;
    for (int y = 0; y < 720; y += 40)
        for (int x = 0; x < 1280; x += 40)
            differing +=
                std::abs(picture.at(x, y)[0] - corner[0]) + std::abs(picture.at(x, y)[2] - corner[2]) > 30;
    EXPECT_GT(differing, 5) << "the picture is nearly blank";
}

TEST(ScreenshotTest, SaysHowToPlayHeadlessWhenNoWindowCanBeOpened) {
    test::TempDir dir;
    dir.write("scenes/Marker.json", kMarkerScene);
    const Outcome run = corvalenta("--scene Marker", dir, "no-such-driver");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("cannot open a window"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("corvalenta --headless"), std::string::npos) << run.output;
    // A single newline means the message is all the user sees, with no log lines or sanitizer
    // report around it.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

TEST(ScreenshotTest, ABrokenSceneFailsWithTheLoadersMessage) {
    test::TempDir dir;
    dir.write("scenes/Broken.json",
              R"({"objects": [{"name": "A", "components": [{"type": "Camera", "fieldOfView": -1}]}]})");
    const Outcome run =
        corvalenta("--scene Broken --screenshot " + (dir.path() / "x.png").string() + " --frames 1", dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("Camera.fieldOfView"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(dir.path() / "x.png"));
}

}
