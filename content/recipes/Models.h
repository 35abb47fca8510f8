#pragma once

namespace engine {
class AssetRegistry;
}

namespace content {
// Builds the game's meshes and materials and adds them as assets: the bull's and the people's body
// parts, the places' ground, walls, stands and props, and the materials that dress them (among
// them the bull's "bull_skin", "bull_shirt" and "bull_pants", which the wardrobe re-textures).
// Needs the textures of addTextures in the registry first.
void addModels(engine::AssetRegistry& assets);
}
