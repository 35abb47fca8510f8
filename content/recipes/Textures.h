#pragma once

namespace engine {
class AssetRegistry;
}

namespace content {
// Paints the game's textures and adds them: the bull's skins "skin_00".."skin_07", shirts
// "shirt_00".."shirt_05" and pants "pants_00".."pants_05" (entry 0 of shirts and pants is the plain
// cloth the wardrobe never shows), and the surfaces of people and places, each named "<surface>_tex":
// cloth, person_skin, hair, flag_cloth, plaster, brick, roof_tiles, wood, concrete, cobble, paving,
// sand, asphalt, grass. Every texture tiles.
void addTextures(engine::AssetRegistry& assets);
}
