#pragma once

// Which kinds of collision object may form a pair at all. Triggers only meet what can set them off:
// a static trigger (a waypoint) never tests the ground or walls, and nothing static tests other static
// things. Every mask also lets the game's queries (ray casts, the character controller's sweeps) in.
// The kinds take the low byte of Bullet's filter group and mask; the scene's collision layers (see
// LayerMatrix) take the bits above it, and a pair needs both its kinds and its layers to meet.

namespace engine::groups {

constexpr int kStatic = 1 << 0;        // solid colliders without a rigid body
constexpr int kDynamic = 1 << 1;       // solid colliders of bodies that physics moves
constexpr int kKinematic = 1 << 2;     // solid colliders of bodies moved by code or a navigation agent
constexpr int kCharacter = 1 << 3;     // character controllers
constexpr int kStaticTrigger = 1 << 4; // triggers without a rigid body
constexpr int kBodyTrigger = 1 << 5;   // triggers that move with a rigid body
constexpr int kQuery = 1 << 6;

constexpr int kMoving = kDynamic | kKinematic | kCharacter;
constexpr int kSolid = kStatic | kMoving;

constexpr int kKinds = 0xFF;
constexpr int kLayerShift = 8;

constexpr int layerBits(unsigned layers) {
    return static_cast<int>(layers << kLayerShift);
}

constexpr bool layersMeet(int groupA, int maskA, int groupB, int maskB) {
    return (groupA & maskB & ~kKinds) && (groupB & maskA & ~kKinds);
}

// Bullet's test, once for the kinds and once for the layers.
constexpr bool pairs(int groupA, int maskA, int groupB, int maskB) {
    return (groupA & maskB & kKinds) && (groupB & maskA & kKinds) && layersMeet(groupA, maskA, groupB, maskB);
}

constexpr int maskFor(int group) {
    switch (group) {
    case kStatic:
        return kDynamic | kBodyTrigger | kQuery;
    case kDynamic:
        return kSolid | kStaticTrigger | kBodyTrigger | kQuery;
    case kKinematic:
    case kCharacter:
        return kDynamic | kStaticTrigger | kBodyTrigger | kQuery;
    case kStaticTrigger:
        return kMoving | kBodyTrigger | kQuery;
    case kBodyTrigger:
        return kSolid | kStaticTrigger | kBodyTrigger | kQuery;
    default:
        return kQuery;
    }
}

}
