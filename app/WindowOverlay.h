#pragma once

#include "platform/core/Object.h"

#include <array>

namespace engine {
class GameObject;
class Log;
class RenderSystem;
class World;
}

// The developer overlay over the game: a notice when the scene has no camera, and on F1 an
// inspector with the scene's objects as a tree, the log's newest lines, the live fields of the chosen
// object's components, frame times and the renderer's counts. Draws into the current ImGui frame.
class WindowOverlay {
public:
    void toggleInspector() { inspectorOpen_ = !inspectorOpen_; }
    bool inspectorOpen() const { return inspectorOpen_; }
    // How long the last frame took, in seconds.
    void addFrameTime(double seconds);
    void draw(engine::World& world, const engine::RenderSystem& render);

private:
    void drawInspector(engine::World& world, const engine::RenderSystem& render);
    void drawStats(const engine::World& world, const engine::RenderSystem& render);
    void drawLog(const engine::Log& log);
    void drawTree(engine::GameObject& object);
    void drawComponents(engine::GameObject& object);

    bool inspectorOpen_ = false;
    engine::Ref<engine::GameObject> selected_;
    std::array<float, 120> frameMilliseconds_{};
    std::size_t nextFrame_ = 0;
};
