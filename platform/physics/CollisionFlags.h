/*
 * Gives the scoped enum the bit operators it lacks, so several touches gather in one value that
 * any() can test: Sides | Below is 5, and any(5 & Above) is false because 5 & 2 is 0.
 */
#pragma once

namespace engine {

// Which parts of a character controller's capsule touched something during a Move.
enum class CollisionFlags { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
constexpr bool any(CollisionFlags f) {
    return f != CollisionFlags::None;
}

}
