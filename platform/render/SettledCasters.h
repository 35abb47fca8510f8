#pragma once

#include "platform/core/Math.h"
#include "platform/render/DrawItem.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Mesh;

// Tells shadow casters that have stood still for a while from those that move, so that the still
// ones are drawn once into a cached shadow map and only the moving ones every frame. The cached map
// must be drawn again when a caster in it moves, changes its mesh or goes away; casters that newly
// settled join it at the next redraw.
class SettledCasters {
public:
    // Sorts this frame's casters (every item that casts shadows, seen or not). Returns whether the
    // cached map no longer matches its casters and must be drawn again now.
    bool update(const std::vector<DrawItem>& items);
    // Puts every settled caster into the cached map; call when drawing it.
    void redrawn();

    // Casters to draw every frame: those not in the cached map.
    const std::vector<const DrawItem*>& moving() const { return moving_; }
    // Casters the cached map holds once redrawn.
    const std::vector<const DrawItem*>& settled() const { return settled_; }

    // Frames a caster stands still before it is settled.
    static constexpr int kSettleFrames = 30;
    // Frames at least between redraws that only add newly settled casters to a map that holds some.
    static constexpr int kJoinFrames = 60;
    // How far a corner of the placement may drift (metres) and still count as standing still.
    static constexpr float kStill = 1e-4f;

private:
    struct Track {
        Mat4 model; // where it stood when it last moved
        const Mesh* mesh;
        int stillFrames;
        bool inMap;
        std::uint32_t seen;
    };
    void split();

    std::unordered_map<const MeshRenderer*, Track> tracks_;
    std::vector<std::pair<const DrawItem*, Track*>> frameCasters_;
    std::vector<const DrawItem*> moving_, settled_;
    std::uint32_t frame_ = 0;
    int framesSinceRedraw_ = 0;
    bool mapHolds_ = false; // false until the first redraw, and after a change it cannot show
};

}
