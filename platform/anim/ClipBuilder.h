#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Curve.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Writes a procedural clip: each bone's turn and shift from its rest pose as curves over clip time,
// sampled into keys. Turns are Euler degrees applied Z, then X, then Y, as scene files give them.
class ClipBuilder {
public:
    ClipBuilder(std::string name, float length, bool loop)
        : name_(std::move(name)), length_(length), loop_(loop) {}

    // Adds `degrees` to the bone's turn.
    ClipBuilder& turn(const std::string& bone, const Curve& degrees);
    // Adds `offset` to the bone's shift from its rest position, in its parent's frame.
    ClipBuilder& shift(const std::string& bone, const Curve& offset);

    // Samples every bone `keysPerSecond` times a second, and at the very end of a clip that does not
    // loop. Throws std::invalid_argument when a looping clip does not end in the pose it began with.
    std::shared_ptr<AnimationClip> build(float keysPerSecond = 30.0f) const;

private:
    struct Bone {
        std::string name;
        Curve degrees;
        Curve offset;
    };
    Bone& bone(const std::string& name);

    std::string name_;
    float length_;
    bool loop_;
    std::vector<Bone> bones_;
};

}
