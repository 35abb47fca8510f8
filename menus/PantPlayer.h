#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Texture.h"
#include "platform/render/Material.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

class PlayerInApp;

// The wardrobe's pants; pants 0 is no pants, worn as the chosen skin's hide.
struct PantPlayer {
    std::shared_ptr<engine::Material> MatPant;
    int PantIndex = 0;
    std::string _PantIndex; // preference key of the chosen pants
    std::vector<std::shared_ptr<engine::Texture>> PantTextures;
    engine::Ref<engine::Text> TxtPrice;
    engine::Ref<PlayerInApp> inApp;
    std::vector<engine::Ref<engine::Text>> PantTxt; // status texts
    std::vector<engine::Ref<engine::GameObject>> LockPant;

    RECORD(PantPlayer)
    void PantActiveFunc();
};
