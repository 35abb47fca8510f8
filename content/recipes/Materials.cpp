#include "content/recipes/ModelParts.h"
#include "content/recipes/Palette.h"

#include "platform/core/Asset.h"
#include "platform/render/Material.h"

namespace content {

namespace {
void material(engine::AssetRegistry& assets, const char* name, engine::Color color, const char* texture,
              float gloss = 0.0f) {
    auto m =
        assets.make<engine::Material>(name, color, texture ? assets.get<engine::Texture>(texture) : nullptr);
    m->gloss = gloss;
}
}

void addMaterials(engine::AssetRegistry& assets) {
    const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    // The bull's outfit: the wardrobe puts the chosen skin, shirt and pants textures on these three.
    material(assets, "bull_skin", white, "skin_00");
    material(assets, "bull_shirt", white, "skin_00");
    material(assets, "bull_pants", white, "skin_00");
    // Allied and rival bulls wear these, dressed by their AllySkins, never the player's outfit.
    material(assets, "ally_skin", white, "skin_07");
    material(assets, "ally_shirt", white, "skin_07");
    material(assets, "ally_pants", white, "skin_07");
    material(assets, "bull_horn", linear(0xeadfc4), "plaster_tex", 0.45f);
    material(assets, "bull_muzzle", linear(0x4a3834), "person_skin_tex", 0.3f);
    material(assets, "bull_eye", linear(0x0c0b0b), nullptr, 0.9f);

    // People: white bases that each person's tints colour (see the person templates).
    material(assets, "person_skin", white, "person_skin_tex", 0.1f);
    material(assets, "person_shirt", white, "cloth_tex");
    material(assets, "person_pants", white, "cloth_tex");
    material(assets, "person_hair", white, "hair_tex", 0.2f);
    material(assets, "person_shoes", linear(0x2a2420), nullptr, 0.3f);
    material(assets, "flag_cloth", white, "flag_cloth_tex");
    material(assets, "flag_pole", linear(0x9a7650), "wood_tex");

    // Places. Vertex colours give "painted" and "stone" surfaces their tones.
    material(assets, "painted", white, "plaster_tex");
    material(assets, "stone", white, "concrete_tex");
    material(assets, "brick", white, "brick_tex");
    material(assets, "roof", white, "roof_tiles_tex");
    material(assets, "glass", linear(0x2c3e52), nullptr, 0.85f);
    material(assets, "wood_red", linear(0x9c1c1c), "wood_tex");
    material(assets, "wood", white, "wood_tex");
    material(assets, "metal", linear(0xa8adb2), nullptr, 0.6f);
    material(assets, "leaves", white, "grass_tex");
    material(assets, "cobble", white, "cobble_tex");
    material(assets, "paving", linear(0xc4c4c4), "paving_tex");
    material(assets, "sand", linear(0xe0d6c8), "sand_tex");
    material(assets, "asphalt", white, "asphalt_tex");
    material(assets, "grass", white, "grass_tex");
    material(assets, "paint", white, nullptr);
    material(assets, "awning", white, "cloth_tex");
}

}
