#include "behaviours/HealthBarC.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/framework/CharacterStatus.h"

#include <string>

const engine::TypeInfo& HealthBarC::describe() {
    using H = HealthBarC;
    static const engine::TypeInfo info = engine::TypeBuilder<H>()
                                             .FIELD(maxHpBar)
                                             .FIELD(hpBar)
                                             .FIELD(mpBar)
                                             .FIELD(expBar)
                                             .FIELD(maxHpBarPosition)
                                             .FIELD(hpBarPosition)
                                             .FIELD(mpBarPosition)
                                             .FIELD(expBarPosition)
                                             .FIELD(levelPosition)
                                             .FIELD(maxHpBarWidth)
                                             .FIELD(maxHpBarHeigh)
                                             .FIELD(barHeight)
                                             .FIELD(expBarHeight)
                                             .FIELD(textStyle)
                                             .FIELD(hpTextStyle)
                                             .FIELD(barMultiply)
                                             .FIELD(player)
                                             .FIELD(hptext)
                                             .build();
    return info;
}

float HealthBarC::fillWidth(float barMultiply, int current, int maximum) {
    if (maximum <= 0) return 0.0f;
    // The percent product is taken wide: 32 bits overflow past 21 million.
    const long long percent = static_cast<long long>(current) * 100;
    return barMultiply * static_cast<float>(static_cast<double>(percent) / maximum);
}

void HealthBarC::Awake() {
    if (!player) player = world().FindWithTag("Player");
    hptext = barMultiply * 100.0f;
}

void HealthBarC::OnGUI() {
    if (!player) return;
    auto* status = player->GetComponent<engine::CharacterStatus>();
    auto* gui = world().system<engine::OverlayGui>();
    if (!status || !gui) return;
    const int maxHealth = status->totalMaxHealth();
    const int maxMana = status->totalMaxMana();
    const float hpWidth = fillWidth(barMultiply, status->health, maxHealth);
    const float mpWidth = fillWidth(barMultiply, status->mana, maxMana);
    const float expWidth = fillWidth(barMultiply, status->exp, status->maxExp);
    auto rect = [](engine::Vec2 at, float width, float height) {
        return engine::UiRect{at.x, at.y, width, height};
    };
    const auto bar = static_cast<float>(barHeight);
    gui->DrawTexture(
        rect(maxHpBarPosition, static_cast<float>(maxHpBarWidth), static_cast<float>(maxHpBarHeigh)),
        maxHpBar);
    gui->DrawTexture(rect(hpBarPosition, hpWidth, bar), hpBar);
    gui->DrawTexture(rect(mpBarPosition, mpWidth, bar), mpBar);
    gui->DrawTexture(rect(expBarPosition, expWidth, static_cast<float>(expBarHeight)), expBar);
    gui->Label(rect(levelPosition, 50.0f, 50.0f), std::to_string(status->level), textStyle);
    gui->Label(rect(hpBarPosition, hptext, bar),
               std::to_string(status->health) + "/" + std::to_string(maxHealth), hpTextStyle);
    gui->Label(rect(mpBarPosition, hptext, bar), std::to_string(status->mana) + "/" + std::to_string(maxMana),
               hpTextStyle);
}
