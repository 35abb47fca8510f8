#pragma once

namespace engine {

// The humanoid bones game code asks an animator for; our models name their bones exactly so.
enum class HumanBone {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftShoulder,
    RightShoulder,
    LeftUpperArm,
    RightUpperArm,
    LeftLowerArm,
    RightLowerArm,
    LeftHand,
    RightHand,
    LeftUpperLeg,
    RightUpperLeg,
    LeftLowerLeg,
    RightLowerLeg,
    LeftFoot,
    RightFoot,
};

// The bone's name in our models: "LeftUpperArm" for HumanBone::LeftUpperArm.
const char* humanBoneName(HumanBone bone);

}
