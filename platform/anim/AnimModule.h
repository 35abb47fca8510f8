#pragma once

namespace engine {
class TypeRegistry;
class World;
// Registers the animation component classes scene files may use: Animator, Animation.
void registerAnimTypes(TypeRegistry& types);
// Adds the animation step to the frame.
void installAnimation(World& world);
}
