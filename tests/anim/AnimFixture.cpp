/*
 * Builds the small models and clips the animation tests share, and reduces rotations to plain
 * degrees they can compare. A test makes its bones with the model builder, plays a turning clip on
 * them, steps the world and reads the result back as a yaw or an angle.
 */
#include "tests/anim/AnimFixture.h"

#include "platform/anim/AnimationStep.h"
#include "platform/anim/Rig.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"

#include <cmath>

namespace animtest {

const engine::TypeInfo& LateTurn::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<LateTurn>().build();
    return info;
}

std::shared_ptr<engine::AnimationClip> yawClip(const std::string& name, const std::string& bone,
                                               float fromDegrees, float toDegrees, float length, bool loop) {
    // Equal start and end angles give a clip that holds one pose for its whole length.
    engine::BoneTrack track{bone,
                            {{0.0f, {engine::eulerDegrees({0.0f, fromDegrees, 0.0f})}},
                             {length, {engine::eulerDegrees({0.0f, toDegrees, 0.0f})}}}};
    return std::make_shared<engine::AnimationClip>(name, length, loop, std::vector<engine::BoneTrack>{track});
}

void poseEveryBone(test::HeadlessWorld& world) {
    world.world().system<engine::AnimationStep>()->poseEveryBone(true);
}

float yaw(const engine::Transform& bone) {
    float y = engine::toEulerDegrees(bone.localRotation).y;
    // Folds the upper half of the circle to negative angles, so 300 reads as -60.
    return y > 180.0f ? y - 360.0f : y;
}

float degreesBetween(const engine::Quat& a, const engine::Quat& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. Rounding can
    // push the dot product just above 1, where acos gives NaN, hence the cap.
    const float c = std::min(1.0f, std::abs(glm::dot(a, b)));
    return glm::degrees(2.0f * std::acos(c));
}

engine::GameObject& buildModel(engine::World& world, const std::string& name,
                               const std::vector<Bone>& bones) {
    engine::GameObject& root = world.createObject(name);
    for (const Bone& b : bones) {
        // Looks only below this model's root, so several models in one world can use the same bone
        // names.
        engine::Transform* parent =
            b.parent.empty() ? &root.transform() : engine::Rig::find(root.transform(), b.parent);
        EXPECT_NE(parent, nullptr) << b.parent;
        engine::GameObject& object = world.createObject(b.name, parent);
        object.transform().localPosition = b.position;
    }
    return root;
}

engine::Transform& AnimTest::bone(engine::GameObject& model, const std::string& name) {
    engine::Transform* found = engine::Rig::find(model.transform(), name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

}
