#pragma once

namespace engine {
class AssetRegistry;
}

namespace content {

// The procedural clips of the bull and the people, and the animator controllers that play them.
//
// Clips are named "<model>/<state>" after the state that plays them: "bull/Run",
// "bull/Runing Look Round", "person/Sprint", "person/Back Flip". The patrolling people's clip players
// hold "person/Idle", "person/Walk" and "person/Run"; their states carry those names too.
// Controllers: "BullController" (the player's bull and the allied bulls) and "PersonController" (the
// runners, and patrolling people driven through the bool parameter "run").
//
// The clips pose bones relative to their rest pose, and are written for models whose bones all rest
// unturned in the model's axes (+X right, +Y up, +Z forward), with legs, arms and the bull's tail
// hanging straight down, a person's hips about 0.95 above its feet.
void addAnimations(engine::AssetRegistry& assets);

// The two halves of addAnimations: the clips of each model (BullClips.cpp, PersonClips.cpp).
void addBullClips(engine::AssetRegistry& assets);
void addPersonClips(engine::AssetRegistry& assets);

}
