#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Texture.h"
#include "platform/render/Material.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

class PlayerInApp;

// The wardrobe's shirts; shirt 0 is no shirt, worn as the chosen skin's hide.
struct ShirtPlayer {
    std::shared_ptr<engine::Material> MatShirt;
    int ShirtIndex = 0;
    std::string _ShirtIndex; // preference key of the chosen shirt
    std::vector<std::shared_ptr<engine::Texture>> ShirtTextures;
    engine::Ref<engine::Text> TxtPrice;
    engine::Ref<PlayerInApp> inApp;
    std::vector<engine::Ref<engine::Text>> ShirtPriceTxt; // status texts
    std::vector<engine::Ref<engine::GameObject>> LockShirt;

    RECORD(ShirtPlayer)
    void ShirtActiveFunc();
};
