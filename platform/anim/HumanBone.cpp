/*
 * Looks a bone's name up by its enum value, so the table must keep the enum's order.
 */
#include "platform/anim/HumanBone.h"

#include <array>

namespace engine {

const char* humanBoneName(HumanBone bone) {
    static constexpr std::array<const char*, 19> names{
        "Hips",          "Spine",         "Chest",        "Neck",          "Head",
        "LeftShoulder",  "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm",
        "RightLowerArm", "LeftHand",      "RightHand",    "LeftUpperLeg",  "RightUpperLeg",
        "LeftLowerLeg",  "RightLowerLeg", "LeftFoot",     "RightFoot"};
    // Catches a missing name but not two swapped ones, and needs RightFoot to stay last.
    static_assert(names.size() == static_cast<std::size_t>(HumanBone::RightFoot) + 1);
    return names[static_cast<std::size_t>(bone)];
}

}
