#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

// An engine service that takes part in the frame (physics, navigation, animation, input, audio,
// rendering). The world calls the hooks at their fixed places in the frame; see World::step.
class System {
public:
    virtual ~System() = default;
    // What the developer overlay calls it when it shows the system's cost.
    virtual const char* name() const = 0;
    // A scene file was read but has not replaced the running scene: add a problem (naming the file and
    // object) for whatever this system cannot work with, and the load fails, leaving the old scene.
    virtual void checkScene(World&, const std::string& /*file*/, const std::vector<GameObject*>& /*objects*/,
                            std::vector<std::string>& /*problems*/) {}
    // A new scene's objects exist and have run Awake/OnEnable.
    virtual void sceneLoaded(World&) {}
    // After every component's FixedUpdate in a fixed step: step the simulation and report contacts.
    virtual void fixedStep(World&, float) {}
    // Before Update: read the devices or the script for this frame.
    virtual void sampleInput(World&) {}
    // After the routine step: advance animation and pose bones.
    virtual void animate(World&, float) {}
    // Draw the frame (the 3D scene, then the canvases), before the OnGUI pass. `alpha` is the fraction
    // of a fixed step since the last. Only the windowed driver installs systems that draw.
    virtual void render(World&, float) {}
    // After the OnGUI pass: draw what it recorded, over everything `render` drew.
    virtual void renderOverlay(World&) {}
    // After destroyed objects were removed.
    virtual void endFrame(World&) {}
};

}
