#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Preferences.h"
#include "platform/core/Texture.h"
#include "platform/render/Material.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

// What the wardrobe's three lists do alike.
namespace garment {

// The text every cost shows: every item is owned.
inline constexpr const char* kFree = "0";

// Puts item `index` on `material` and saves the choice under `key`. Item 0 of the shirts and of the
// pants is "none": the material then wears `skin`, the chosen skin's texture.
void dress(engine::Material& material, const std::vector<std::shared_ptr<engine::Texture>>& textures,
           int index, const std::shared_ptr<engine::Texture>& skin, const std::string& key,
           engine::Preferences& prefs);

// Marks the first `count` items owned: each status text reads "Owned", each lock marker is hidden.
void markOwned(std::size_t count, const std::vector<engine::Ref<engine::Text>>& texts,
               const std::vector<engine::Ref<engine::GameObject>>& locks);

void showFree(const engine::Ref<engine::Text>& price);

}
