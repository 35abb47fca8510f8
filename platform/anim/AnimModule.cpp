/*
 * Connects animation to the engine: one function registers the component types, the other gives a
 * world its AnimationStep system.
 */
#include "platform/anim/AnimModule.h"

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationStep.h"
#include "platform/anim/Animator.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace engine {

void registerAnimTypes(TypeRegistry& types) {
    types.add<Animator>();
    types.add<Animation>();
}

void installAnimation(World& world) {
    world.addSystem(std::make_unique<AnimationStep>());
}

}
