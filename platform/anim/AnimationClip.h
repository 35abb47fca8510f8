#pragma once

#include "platform/anim/Pose.h"
#include "platform/core/Asset.h"

#include <string>
#include <vector>

namespace engine {

// A bone's pose `time` seconds into a clip, as an offset from the bone's rest pose.
struct BoneKey {
    float time = 0.0f;
    BonePose pose;
};

// The keys of one bone, in time order.
struct BoneTrack {
    std::string bone;
    std::vector<BoneKey> keys;
};

// Poses named bones over time; our clips are made in code (see ClipBuilder). Between two keys a bone
// turns and moves evenly; a looping clip runs from its last key round to its first. Sampling is a pure
// function of the time, so every run poses alike.
class AnimationClip final : public Asset {
public:
    // Throws std::invalid_argument unless `length` is above 0 and every track has keys in time order
    // within 0..length.
    AnimationClip(std::string name, float length, bool loop, std::vector<BoneTrack> tracks);

    float length; // seconds
    bool loop;

    const std::vector<BoneTrack>& tracks() const { return tracks_; }
    // Track `track`'s pose `time` seconds in: wrapped into the clip when it loops, else held at its ends.
    BonePose sample(std::size_t track, float time) const;

private:
    std::vector<BoneTrack> tracks_;
};

}
