/*
 * Gathers a turn curve and a shift curve per bone and samples them at even steps into the tracks
 * of a clip. turn() and shift() add to what the bone already has, so repeated calls layer. build()
 * leaves the builder unchanged and can be called again at another rate.
 */
#include "platform/anim/ClipBuilder.h"

#include <cmath>
#include <stdexcept>

namespace engine {

namespace {
BonePose poseAt(const Curve& degrees, const Curve& offset, float t) {
    return {eulerDegrees(degrees(t)), offset(t)};
}

bool samePose(const BonePose& a, const BonePose& b) {
    // Compared as rotations, so a turn that ends a whole revolution on counts as the same pose.
    const float turnCos = std::abs(glm::dot(a.rotation, b.rotation));
    // q and -q are the same rotation, hence the abs above. The dot product is the cosine of half
    // the angle between the two, so this limit lets turns differ by up to 0.5 degrees.
    return turnCos > std::cos(glm::radians(0.25f)) && glm::distance(a.position, b.position) < 1e-4f;
}
}

// The reference holds until another bone is added, which may move the vector's contents.
ClipBuilder::Bone& ClipBuilder::bone(const std::string& name) {
    for (Bone& b : bones_)
        if (b.name == name) return b;
    return bones_.emplace_back(Bone{name, Curve(), Curve()});
}

ClipBuilder& ClipBuilder::turn(const std::string& name, const Curve& degrees) {
    Bone& b = bone(name);
    b.degrees = b.degrees + degrees;
    return *this;
}

ClipBuilder& ClipBuilder::shift(const std::string& name, const Curve& offset) {
    Bone& b = bone(name);
    b.offset = b.offset + offset;
    return *this;
}

std::shared_ptr<AnimationClip> ClipBuilder::build(float keysPerSecond) const {
    if (!(length_ > 0.0f && keysPerSecond > 0.0f))
        throw std::invalid_argument("animation clip \"" + name_ +
                                    "\": the length and key rate must be above 0");
    // Rounded up so keys lie no further apart than asked: 0.25 s at 30 keys a second is 7.5, so 8
    // spans.
    const int spans = std::max(1, static_cast<int>(std::ceil(length_ * keysPerSecond)));
    // A looping clip's last span runs back to its first key, so its end is not sampled again.
    const int keyCount = loop_ ? spans : spans + 1;
    std::vector<BoneTrack> tracks;
    for (const Bone& b : bones_) {
        if (loop_ && !samePose(poseAt(b.degrees, b.offset, 0.0f), poseAt(b.degrees, b.offset, length_)))
            throw std::invalid_argument("animation clip \"" + name_ + "\" loops, but \"" + b.name +
                                        "\" does not end in the pose it begins with");
        BoneTrack& track = tracks.emplace_back();
        track.bone = b.name;
        for (int k = 0; k < keyCount; ++k) {
            // Worked out from `k` rather than summed, so rounding errors do not pile up.
            const float t = length_ * static_cast<float>(k) / static_cast<float>(spans);
            track.keys.push_back({t, poseAt(b.degrees, b.offset, t)});
        }
    }
    return std::make_shared<AnimationClip>(name_, length_, loop_, std::move(tracks));
}

}
