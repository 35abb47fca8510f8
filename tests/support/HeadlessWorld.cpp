/*
 * Runs the game's Runtime for tests, advancing it in frames of kFrame. The save folder is a
 * TempDir owned by the HeadlessWorld rather than by the Runtime, so restart() can replace the
 * Runtime and still find what the last one saved. Scene loading catches SceneError and turns it
 * into a test failure in load() or a returned list in problemsLoading().
 */
#include "tests/support/HeadlessWorld.h"

#include "platform/core/SceneLoader.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <unistd.h>

namespace test {

void expectOneProblemNaming(const std::vector<std::string>& problems, const std::string& file,
                            const std::vector<const char*>& fragments) {
    // A failed ASSERT returns from this function, so problems[0] is not read below when the list
    // is empty.
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "loaded" : problems[0]);
    EXPECT_NE(problems[0].find(file), std::string::npos) << problems[0];
    for (const char* fragment : fragments)
        EXPECT_NE(problems[0].find(fragment), std::string::npos) << problems[0];
}

namespace {
// In memory where the machine has it: a fresh store's syncs to disk are most of a short test's time.
std::filesystem::path testTempRoot() {
    std::error_code ec;
    // With the error code, a machine that lacks this folder gives false here instead of an
    // exception.
    if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}
}

TempDir::TempDir() {
    std::string pattern = (testTempRoot() / "corvalenta-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and `pattern` holds the
    // real folder name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error code overload reports a failed removal through `ec`, which is ignored, instead of
    // throwing out of a destructor.
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file can be read as soon as the path is returned.
    std::ofstream(file) << text;
    return file;
}

HeadlessWorld::HeadlessWorld(std::filesystem::path contentDir, std::uint64_t seed)
    : contentDir_(std::move(contentDir)), seed_(seed) {
    restart();
}

void HeadlessWorld::restart() {
    // The old runtime is destroyed before the new one is built, so two never use the save folder
    // at once. On the first call, from the constructor, there is nothing to destroy.
    runtime_.reset();
    RuntimeOptions options;
    options.contentDir = contentDir_;
    options.dataDir = data_.path();
    options.seed = seed_;
    runtime_ = std::make_unique<Runtime>(options);
}

void HeadlessWorld::load(const std::string& scene) {
    try {
        world().loadSceneNow(scene);
    } catch (const engine::SceneError& e) {
        FAIL() << "scene " << scene << " does not load:\n" << e.what();
    }
}

std::vector<std::string> HeadlessWorld::problemsLoading(const TempDir& content, const std::string& name,
                                                        const std::string& text) {
    content.write("scenes/" + name + ".json", text);
    try {
        world().loadSceneNow(name);
    } catch (const engine::SceneError& e) {
        return e.problems();
    }
    return {};
}

void HeadlessWorld::step(int frames) {
    for (int i = 0; i < frames; ++i)
        world().step(kFrame);
}

void HeadlessWorld::skipOpeningDialogue() {
    // Return shows the typed line whole, then closes it; the start panel comes up once the opening
    // has ended. The opening starts with its level, which the level set activates in the first frames.
    for (int i = 0; i < 20; ++i) {
        // Up to 20 rounds of 3 frames, 60 frames or about a second in all. If the panel never
        // shows, the loop ends without failing the test.
        step(3);
        const engine::GameObject* panel = world().findByPath("Hud/StartPanel");
        if (panel && panel->activeInHierarchy()) return;
        input().tapKey("return");
    }
}

void HeadlessWorld::stepSeconds(double seconds) {
    // The small slack keeps a rounding error in the summed frame times from costing one extra
    // frame.
    const double end = world().time().unscaledTime + seconds - 1e-9;
    while (world().time().unscaledTime < end)
        world().step(kFrame);
}

}
