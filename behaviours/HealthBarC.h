#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Texture.h"
#include "platform/ui/OverlayGui.h"

#include <memory>
#include <string>

namespace engine {
class CharacterStatus;
}

// The player's health, mana and experience bars, its level and its health and mana numbers, drawn
// on the overlay every frame from the player's CharacterStatus.
class HealthBarC final : public engine::Component {
    COMPONENT(HealthBarC)

public:
    std::shared_ptr<engine::Texture> maxHpBar; // frame behind the bars
    std::shared_ptr<engine::Texture> hpBar;
    std::shared_ptr<engine::Texture> mpBar;
    std::shared_ptr<engine::Texture> expBar;
    engine::Vec2 maxHpBarPosition{20.0f, 20.0f};
    engine::Vec2 hpBarPosition{152.0f, 48.0f};
    engine::Vec2 mpBarPosition{152.0f, 71.0f};
    engine::Vec2 expBarPosition{152.0f, 94.0f};
    engine::Vec2 levelPosition{24.0f, 86.0f};
    int maxHpBarWidth = 310;
    int maxHpBarHeigh = 115;
    int barHeight = 19;
    int expBarHeight = 8;
    engine::GuiStyle textStyle;   // the level number
    engine::GuiStyle hpTextStyle; // the health and mana numbers
    float barMultiply = 1.6f;     // pixels per percent
    engine::Ref<engine::GameObject> player;
    float hptext = 100.0f; // width of the number labels, barMultiply x 100 once created

    // Pixels of a bar `barMultiply` wide per percent of `current` over `maximum`; an empty bar
    // when the maximum is not above 0.
    static float fillWidth(float barMultiply, int current, int maximum);

    // The frame's place in the window. The positions and sizes are for a 1280x720 window and scale
    // with the HUD, so on a larger screen the bars keep below the HUD's counters, which grow with it.
    engine::UiRect frameRect() const;

    void Awake() override;
    void OnGUI() override;

private:
    float hudScale() const;
};
