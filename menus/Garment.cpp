/*
 * Holds the shared steps that put an item's texture on a material, save its index and fill in the
 * ownership and cost displays.
 */
#include "menus/Garment.h"

namespace garment {

void dress(engine::Material& material, const std::vector<std::shared_ptr<engine::Texture>>& textures,
           int index, const std::shared_ptr<engine::Texture>& skin, const std::string& key,
           engine::Preferences& prefs) {
    // Index 0 does not read textures[0]; any other index must already lie within the list.
    material.mainTexture = index == 0 ? skin : textures[index];
    prefs.SetInt(key, index);
}

void markOwned(std::size_t count, const std::vector<engine::Ref<engine::Text>>& texts,
               const std::vector<engine::Ref<engine::GameObject>>& locks) {
    // Both lists need at least count entries, all of them set.
    for (std::size_t i = 0; i < count; ++i) {
        texts[i]->text = "Owned";
        locks[i]->SetActive(false);
    }
}

void showFree(const engine::Ref<engine::Text>& price) {
    price->text = kFree;
}

}
