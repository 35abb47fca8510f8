#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Texture.h"
#include "platform/render/Material.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

class PlayerInApp;

// The wardrobe's skins. The chosen skin also chooses the bull's tuning: each skin has a power marker
// carrying its tuning panel, and only the chosen skin's marker is shown.
struct SkinPlayer {
    std::shared_ptr<engine::Material> MatSkin; // shared with the play scene's bull
    int SkinIndex = 0;
    std::string _SkinIndex; // preference key of the chosen skin
    std::vector<std::shared_ptr<engine::Texture>> SkinTextures;
    engine::Ref<engine::Text> TxtPrice;
    engine::Ref<PlayerInApp> inApp;
    std::vector<engine::Ref<engine::Text>> SkinTxt;
    std::vector<engine::Ref<engine::GameObject>> LockSkin;
    std::vector<engine::Ref<engine::GameObject>> P_Power;
    int peviouseindex = 0; // the power marker shown last

    RECORD(SkinPlayer)

    // Puts the chosen skin on the skin material, and on the shirt and pants materials where no shirt
    // or no pants is chosen; saves the choice.
    void SkinActiveFunc();
    // Hides the marker shown last and shows marker `i`, whose panel saves that skin's tuning.
    void PlayerSpeedFunc(int i);
};
