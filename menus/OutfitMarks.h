#pragma once

#include "menus/PlayerInApp.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <vector>

// What the bull wears, shown in the wardrobe's lists: every item button carries a mark (a tick), and
// only the chosen skin's, shirt's and pants' marks show. Every item is owned, so the status texts
// cannot say it.
class OutfitMarks final : public engine::Component {
    COMPONENT(OutfitMarks)

public:
    engine::Ref<PlayerInApp> wardrobe;
    std::vector<engine::Ref<engine::GameObject>> skinMarks; // one per skin, in button order
    std::vector<engine::Ref<engine::GameObject>> shirtMarks;
    std::vector<engine::Ref<engine::GameObject>> pantMarks;

    void Update() override;
};
