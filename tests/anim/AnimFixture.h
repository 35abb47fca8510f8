#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace animtest {

struct Bone {
    Bone(std::string bone, std::string parentBone = {}, engine::Vec3 at = {0.0f, 0.5f, 0.0f})
        : name(std::move(bone)), parent(std::move(parentBone)), position(at) {}
    std::string name;
    std::string parent; // empty: below the model's root
    engine::Vec3 position;
};

// A root object called `name` with the bones below it, in order (a parent before its children).
engine::GameObject& buildModel(engine::World& world, const std::string& name, const std::vector<Bone>& bones);

// A clip turning one bone about its vertical axis, from `fromDegrees` at 0 to `toDegrees` at its end.
std::shared_ptr<engine::AnimationClip> yawClip(const std::string& name, const std::string& bone,
                                               float fromDegrees, float toDegrees, float length, bool loop);
// The bone's local turn about its vertical axis, in -180..180 degrees.
float yaw(const engine::Transform& bone);
// How far apart two rotations are, in degrees.
float degreesBetween(const engine::Quat& a, const engine::Quat& b);

// Sets a bone's world rotation after the animation step, as an arm pose does, while `active`.
class LateTurn final : public engine::Component {
    COMPONENT(LateTurn)

public:
    engine::Ref<engine::Transform> bone;
    engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool active = false;

    void LateUpdate() override {
        if (active && bone) bone->setRotation(rotation);
    }
};

// Headless only the bones game code holds are posed; these tests look at every bone.
void poseEveryBone(test::HeadlessWorld& world);

// A headless world and small bone hierarchies built in code.
class AnimTest : public ::testing::Test {
protected:
    AnimTest() { poseEveryBone(hw); }
    engine::GameObject& model(const std::string& name, const std::vector<Bone>& bones) {
        return buildModel(hw.world(), name, bones);
    }
    engine::Transform& bone(engine::GameObject& model, const std::string& name);

    test::HeadlessWorld hw;
};

}
