#pragma once

#include "app/Runtime.h"
#include "platform/input/Input.h"

#include <filesystem>
#include <memory>
#include <string>

namespace test {

// Checks that loading gave exactly one problem and that it names `file` and every fragment (the
// object path, the field, what is wrong).
void expectOneProblemNaming(const std::vector<std::string>& problems, const std::string& file,
                            const std::vector<const char*>& fragments);

// A temporary folder, removed with everything in it when the value goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Writes `text` to a file below the folder, creating folders as needed; returns its path.
    std::filesystem::path write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path path_;
};

// The game as the headless runner builds it, on a fresh save folder, stepped at a fixed 1/60 s.
// With `contentDir` empty it uses the game's own content.
class HeadlessWorld {
public:
    explicit HeadlessWorld(std::filesystem::path contentDir = {}, std::uint64_t seed = 1);

    engine::World& world() { return runtime_->world(); }
    engine::Preferences& prefs() { return runtime_->prefs(); }
    engine::Input& input() { return *world().system<engine::Input>(); }
    const std::filesystem::path& dataDir() const { return data_.path(); }

    // Loads a scene now; fails the test with the loader's problems when the scene is broken.
    void load(const std::string& scene);
    void step(int frames = 1);
    // Steps whole frames until at least `seconds` of unscaled time have passed.
    void stepSeconds(double seconds);
    // Taps Return twice, a frame each: a level's opening dialogue shows its whole line, then closes, and
    // the start panel follows as usual. Without one nothing happens.
    void skipOpeningDialogue();
    // A new run of the game on the same save folder (a restart of the application).
    void restart();
    // Writes `text` as scenes/NAME.json below `content` (this world's content folder) and loads it;
    // the loader's problems, empty when it loaded.
    std::vector<std::string> problemsLoading(const TempDir& content, const std::string& name,
                                             const std::string& text);

    static constexpr float kFrame = 1.0f / 60.0f;

private:
    TempDir data_;
    std::filesystem::path contentDir_;
    std::uint64_t seed_;
    std::unique_ptr<Runtime> runtime_;
};

}
