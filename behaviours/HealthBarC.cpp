/*
 * Draws the player's status in immediate mode: each OnGUI call reads the CharacterStatus afresh,
 * turns the values into widths with fillWidth, and draws the frame, the bars and then the text.
 * Awake comes first, to find the player and set the label width. Positions and sizes stay in
 * unscaled units and are multiplied by hudScale only while drawing, so a changed window size takes
 * effect at the next call.
 */
#include "behaviours/HealthBarC.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/framework/CharacterStatus.h"
#include "platform/ui/UiLayout.h"

#include <cmath>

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

// A full bar is 100 times barMultiply wide: at 1.6, 50 of 200 is 25 percent and gives 40, while
// 200 of 200 gives 160. Nothing is clamped, so a current value above the maximum gives a wider bar
// than a full one.
float HealthBarC::fillWidth(float barMultiply, int current, int maximum) {
    // A zero maximum would make the division below yield infinity or NaN.
    if (maximum <= 0) return 0.0f;
    // The percent product is taken wide: 32 bits overflow past 21 million.
    const long long percent = static_cast<long long>(current) * 100;
    return barMultiply * static_cast<float>(static_cast<double>(percent) / maximum);
}

void HealthBarC::Awake() {
    // A player already set is kept; the tag search only fills an empty reference.
    if (!player) player = world().FindWithTag("Player");
    // Makes the number labels as wide as a full bar, 160 at 1.6, and replaces whatever width the
    // field held.
    hptext = barMultiply * 100.0f;
}

float HealthBarC::hudScale() const {
    return engine::UiLayout(world().app().screenWidth, world().app().screenHeight).scale();
}

engine::UiRect HealthBarC::frameRect() const {
    const float s = hudScale();
    return {maxHpBarPosition.x * s, maxHpBarPosition.y * s, static_cast<float>(maxHpBarWidth) * s,
            static_cast<float>(maxHpBarHeigh) * s};
}

void HealthBarC::OnGUI() {
    if (!player) return;
    auto* status = player->GetComponent<engine::CharacterStatus>();
    auto* gui = world().system<engine::OverlayGui>();
    // If either is missing nothing is drawn, not even the frame.
    if (!status || !gui) return;
    // Both totals are taken once, so a bar and the number on it use the same maximum.
    const int maxHealth = status->totalMaxHealth();
    const int maxMana = status->totalMaxMana();
    const float hpWidth = fillWidth(barMultiply, status->health, maxHealth);
    const float mpWidth = fillWidth(barMultiply, status->mana, maxMana);
    const float expWidth = fillWidth(barMultiply, status->exp, status->maxExp);
    const float s = hudScale();
    // Applies the scale to all four values, so the fill widths above must stay unscaled or they
    // would be scaled twice.
    auto rect = [s](engine::Vec2 at, float width, float height) {
        return engine::UiRect{at.x * s, at.y * s, width * s, height * s};
    };
    // Takes the style by value: changing the member itself would enlarge the font again on each
    // call. A size of 20 at scale 1.5 becomes 30.
    auto scaled = [s](engine::GuiStyle style) {
        style.fontSize = static_cast<int>(std::lround(static_cast<float>(style.fontSize) * s));
        return style;
    };
    const auto bar = static_cast<float>(barHeight);
    // Drawn before the bars, which belong on top of it.
    gui->DrawTexture(frameRect(), maxHpBar);
    gui->DrawTexture(rect(hpBarPosition, hpWidth, bar), hpBar);
    gui->DrawTexture(rect(mpBarPosition, mpWidth, bar), mpBar);
    gui->DrawTexture(rect(expBarPosition, expWidth, static_cast<float>(expBarHeight)), expBar);
    gui->Label(rect(levelPosition, 50.0f, 50.0f), std::to_string(status->level), scaled(textStyle));
    // The label uses hptext rather than hpWidth, so the number keeps its room when the bar is
    // nearly empty.
    gui->Label(rect(hpBarPosition, hptext, bar),
               std::to_string(status->health) + "/" + std::to_string(maxHealth), scaled(hpTextStyle));
    gui->Label(rect(mpBarPosition, hptext, bar), std::to_string(status->mana) + "/" + std::to_string(maxMana),
               scaled(hpTextStyle));
}
