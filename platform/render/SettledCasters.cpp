#include "platform/render/SettledCasters.h"

#include "platform/render/MeshRenderer.h"

#include <cmath>

namespace engine {

namespace {
bool samePlace(const Mat4& a, const Mat4& b) {
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 3; ++row)
            if (std::abs(a[column][row] - b[column][row]) > SettledCasters::kStill) return false;
    return true;
}
}

bool SettledCasters::update(const std::vector<DrawItem>& items) {
    ++frame_;
    ++framesSinceRedraw_;
    frameCasters_.clear();
    bool waiting = false; // settled, not yet in the map
    bool mapEmpty = true;
    for (const DrawItem& item : items) {
        if (!item.renderer->castShadows) continue;
        const Mesh* mesh = item.renderer->mesh.get();
        auto [it, added] = tracks_.try_emplace(item.renderer, Track{item.model, mesh, 0, false, frame_});
        Track& t = it->second;
        t.seen = frame_;
        // Compared with where it stood when it last moved, so a slow creep still counts as moving.
        if (!added && (t.mesh != mesh || !samePlace(t.model, item.model))) {
            if (t.inMap) mapHolds_ = false;
            t = {item.model, mesh, 0, false, frame_};
        } else if (!added && t.stillFrames < kSettleFrames) {
            ++t.stillFrames;
        }
        waiting = waiting || (t.stillFrames >= kSettleFrames && !t.inMap);
        mapEmpty = mapEmpty && !t.inMap;
        frameCasters_.emplace_back(&item, &t);
    }
    std::erase_if(tracks_, [this](const auto& entry) {
        if (entry.second.seen == frame_) return false;
        if (entry.second.inMap) mapHolds_ = false;
        return true;
    });
    split();
    // A map that holds nothing yet (a level's start) is no saving to keep: it takes them at once.
    return !mapHolds_ || (waiting && (mapEmpty || framesSinceRedraw_ >= kJoinFrames));
}

void SettledCasters::redrawn() {
    for (auto& [item, track] : frameCasters_)
        track->inMap = track->stillFrames >= kSettleFrames;
    mapHolds_ = true;
    framesSinceRedraw_ = 0;
    split();
}

void SettledCasters::split() {
    moving_.clear();
    settled_.clear();
    for (const auto& [item, track] : frameCasters_)
        (track->inMap ? settled_ : moving_).push_back(item);
}

}
