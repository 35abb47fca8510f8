/*
 * Paints the advertising SDK's current advert over the whole window and passes the viewer's wish
 * to close it back to the SDK. The SDK holds the state: each call asks it afresh what is shown,
 * and nothing is kept here between frames. Key and pad presses and the on-screen button obey the
 * same test for closing, so they become usable together. Without an advert system, or with no
 * advert shown, the calls do nothing. Drawing must happen inside an open ImGui frame.
 */
#include "app/WindowAdvert.h"

#include "platform/adsdk/AdvertSystem.h"
#include "platform/core/World.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>
#include <imgui.h>
#include <string>

namespace {

// The two colours are the upper and lower ends of the background's gradient.
struct HouseAdvert {
    const char* title;
    const char* line;
    ImU32 top, bottom;
};

// The house adverts: the game's modes, one after another.
constexpr HouseAdvert kAdverts[] = {
    {"RACING BULL", "Race the champions to the line. Five bullfights open the track.",
     IM_COL32(40, 70, 140, 255), IM_COL32(10, 20, 50, 255)},
    {"STREET RAMPAGE", "The whole town runs. Knock them down before the clock does.",
     IM_COL32(150, 60, 30, 255), IM_COL32(40, 15, 10, 255)},
    {"RAMPAGE", "No rules in the ring: runners and bullfighters, as many as you can.",
     IM_COL32(130, 20, 40, 255), IM_COL32(30, 5, 15, 255)},
    {"BULL FIGHT", "Into the bullring: toss the bullfighters, scatter the crowd.",
     IM_COL32(170, 120, 30, 255), IM_COL32(50, 30, 5, 255)},
};

// Null when the world has no AdvertSystem, so callers test it before use.
adsdk::AdSdk* sdkOf(engine::World& world) {
    auto* adverts = world.system<engine::AdvertSystem>();
    return adverts ? &adverts->sdk() : nullptr;
}

// The largest loaded font no bigger than `pixels` (the game's text font comes in a few sizes).
ImFont* fontFor(float pixels) {
    // The search starts from the current font, which is also the answer when it is already larger
    // than asked. With sizes 16, 24 and 48, a current font of 16 and 30 wanted, 24 is chosen.
    ImFont* best = ImGui::GetFont();
    for (ImFont* f : ImGui::GetIO().Fonts->Fonts)
        if (f->FontSize <= pixels && f->FontSize > best->FontSize) best = f;
    return best;
}

// The font picked may be smaller than asked, so the text is both measured and drawn at `pixels`;
// measuring at the font's own size would put it off centre. A wrap width of zero keeps it on one
// line.
void centred(ImDrawList* list, float pixels, float y, float width, ImU32 colour, const std::string& text) {
    ImFont* font = fontFor(pixels);
    const ImVec2 size = font->CalcTextSizeA(pixels, width, 0.0f, text.c_str());
    list->AddText(font, pixels, ImVec2((width - size.x) * 0.5f, y), colour, text.c_str());
}

// An earned reward opens the close at once, even if closableAfter has not been reached.
bool closable(const adsdk::ShownAdvert& shown) {
    return shown.seconds >= shown.closableAfter || shown.rewardEarned;
}

}

bool WindowAdvert::onScreen(engine::World& world) const {
    adsdk::AdSdk* sdk = sdkOf(world);
    return sdk && sdk->shown();
}

void WindowAdvert::handle(engine::World& world, const SDL_Event& e) {
    // SDL_Event is a union, so the type is tested before the key or button is read. Repeats are
    // left out so that a key held down since play does not close the advert; it takes a new press.
    const bool key = e.type == SDL_KEYDOWN && !e.key.repeat &&
                     (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_RETURN);
    const bool pad = e.type == SDL_CONTROLLERBUTTONDOWN && (e.cbutton.button == SDL_CONTROLLER_BUTTON_A ||
                                                            e.cbutton.button == SDL_CONTROLLER_BUTTON_B ||
                                                            e.cbutton.button == SDL_CONTROLLER_BUTTON_START);
    adsdk::AdSdk* sdk = sdkOf(world);
    if (!sdk || !(key || pad)) return;
    // A press that comes too early is dropped, not remembered for when the advert becomes
    // closable.
    if (auto shown = sdk->shown(); shown && closable(*shown)) sdk->closeShown();
}

void WindowAdvert::draw(engine::World& world, bool viewerCloses) {
    adsdk::AdSdk* sdk = sdkOf(world);
    const auto shown = sdk ? sdk->shown() : std::nullopt;
    // Leaves before any style is pushed, so ImGui's stacks stay balanced.
    if (!shown) return;
    const adsdk::AdCounters n = sdk->counters();
    // The sum of both counts picks the advert, so it stays the same from frame to frame while they
    // do. Three rewarded and two interstitial shows give 5 % 4 = 1, the second entry.
    const HouseAdvert& ad = kAdverts[(n.rewardedShows + n.interstitialShows) % std::size(kAdverts)];

    const ImGuiViewport* screen = ImGui::GetMainViewport();
    // Sizes are laid out for 1280 x 720 and scaled by the tighter side, so nothing is stretched.
    // 1920 x 1080 gives 1.5, while 1280 x 960 stays at 1.
    const float w = screen->Size.x, h = screen->Size.y, unit = std::min(w / 1280.0f, h / 720.0f);
    ImGui::SetNextWindowPos(screen->Pos);
    ImGui::SetNextWindowSize(screen->Size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoBackground |
                                   ImGuiWindowFlags_NoBringToFrontOnFocus;
    if (ImGui::Begin("##advert", nullptr, flags)) {
        ImDrawList* list = ImGui::GetWindowDrawList();
        // The corners go clockwise from the upper left, so the colour changes only from top to
        // bottom.
        list->AddRectFilledMultiColor(ImVec2(0, 0), ImVec2(w, h), ad.top, ad.top, ad.bottom, ad.bottom);
        // A ring of sand with a charging silhouette: a bull's horns over the title.
        const ImVec2 centre(w * 0.5f, h * 0.36f);
        list->AddCircleFilled(centre, 150 * unit, IM_COL32(224, 196, 150, 60), 64);
        list->AddCircle(centre, 150 * unit, IM_COL32(255, 230, 180, 160), 64, 4 * unit);
        list->AddBezierCubic(
            ImVec2(centre.x - 40 * unit, centre.y), ImVec2(centre.x - 120 * unit, centre.y - 10 * unit),
            ImVec2(centre.x - 130 * unit, centre.y - 80 * unit),
            ImVec2(centre.x - 90 * unit, centre.y - 110 * unit), IM_COL32(250, 240, 220, 255), 14 * unit);
        // The same curve mirrored: each x offset has its sign turned, and a change to one horn
        // belongs in both.
        list->AddBezierCubic(
            ImVec2(centre.x + 40 * unit, centre.y), ImVec2(centre.x + 120 * unit, centre.y - 10 * unit),
            ImVec2(centre.x + 130 * unit, centre.y - 80 * unit),
            ImVec2(centre.x + 90 * unit, centre.y - 110 * unit), IM_COL32(250, 240, 220, 255), 14 * unit);
        // Drawn after the horns to cover their roots, which lie about 45 units from this circle's
        // centre, inside its radius of 55.
        list->AddCircleFilled(ImVec2(centre.x, centre.y + 20 * unit), 55 * unit, IM_COL32(30, 20, 18, 255),
                              48);
        centred(list, 96 * unit, h * 0.58f, w, IM_COL32(255, 255, 255, 255), ad.title);
        centred(list, 30 * unit, h * 0.58f + 110 * unit, w, IM_COL32(255, 240, 210, 255), ad.line);
        centred(list, 24 * unit, h * 0.58f + 160 * unit, w, IM_COL32(242, 193, 78, 255),
                "Play it now in Corvalenta");
        list->AddText(fontFor(20 * unit), 20 * unit, ImVec2(24 * unit, 20 * unit),
                      IM_COL32(255, 255, 255, 200), "ADVERT");

        // The countdown: a bar that fills to the reward.
        const float progress =
            shown->length > 0 ? std::clamp(float(shown->seconds / shown->length), 0.0f, 1.0f) : 1.0f;
        const ImVec2 barFrom(w * 0.2f, h - 70 * unit), barTo(w * 0.8f, h - 56 * unit);
        list->AddRectFilled(barFrom, barTo, IM_COL32(0, 0, 0, 120), 7 * unit);
        // The bar spans 0.6 of the width. 12 seconds of 30 give 0.4, so the fill ends at 0.2 + 0.4
        // * 0.6 = 0.44 of the width.
        list->AddRectFilled(barFrom, ImVec2(barFrom.x + (barTo.x - barFrom.x) * progress, barTo.y),
                            IM_COL32(242, 193, 78, 255), 7 * unit);
        // Rounded up, so 0.3 seconds left still reads as 1. The message below changes on the SDK's
        // word that the reward is earned, not on this number reaching zero.
        const int left = static_cast<int>(std::ceil(std::max(0.0, shown->length - shown->seconds)));
        const std::string status =
            shown->rewardEarned ? "Reward earned!" : "Reward in " + std::to_string(left) + " s";
        centred(list, 26 * unit, h - 110 * unit, w, IM_COL32(255, 255, 255, 255), status);

        // The close button, usable once the advert allows it.
        const bool usable = closable(*shown);
        const int wait = static_cast<int>(std::ceil(std::max(0.0, shown->closableAfter - shown->seconds)));
        const std::string label = usable ? "CLOSE  X" : "Close in " + std::to_string(wait) + " s";
        // 210 units from the right less the button's 186 leaves a margin of 24, matching the label
        // on the left.
        ImGui::SetCursorPos(ImVec2(w - 210 * unit, 20 * unit));
        ImFont* font = fontFor(24 * unit);
        ImGui::PushFont(font);
        // Button text follows the window's font scale, so the chosen font is stretched to the
        // exact size: 36 pixels wanted from a font of 30 gives 1.2.
        ImGui::SetWindowFontScale(24 * unit / font->FontSize);
        // A disabled button is still drawn but reports no click, so the countdown label stays
        // visible while closing is barred.
        ImGui::BeginDisabled(!usable || !viewerCloses);
        if (ImGui::Button(label.c_str(), ImVec2(186 * unit, 48 * unit))) sdk->closeShown();
        ImGui::EndDisabled();
        ImGui::SetWindowFontScale(1.0f);
        ImGui::PopFont();
    }
    // ImGui needs End even when Begin returned false, and the two style values were pushed before
    // Begin, so both calls stand outside the block.
    ImGui::End();
    ImGui::PopStyleVar(2);
}
