/*
 * Tracks which control has the focus for input by direction, press and back. `refresh` does the
 * central work: it finds the topmost shown panel and then keeps, restores or picks a focused
 * control inside it. Moving, pressing and going back refresh first, so they act on what is shown
 * now. They return false only when no panel is shown, and true even if the panel had nothing to
 * do.
 */
#include "platform/ui/UiFocus.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiDrawOrder.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

bool focusable(const Widget& w) {
    if (const auto* b = dynamic_cast<const Button*>(&w)) return b->usable();
    if (const auto* s = dynamic_cast<const Slider*>(&w)) return s->interactable && s->visible();
    return false;
}

bool contains(const std::vector<Widget*>& list, const Widget* w) {
    return std::find(list.begin(), list.end(), w) != list.end();
}

}

// Controls come in draw order, so the front of the list is the one drawn first.
std::vector<Widget*> UiFocus::controls(World& world) const {
    std::vector<Widget*> out;
    if (!panel_) return out;
    for (Widget* w : widgetsInDrawOrder(world))
        if (focusable(*w) && panelOf(*w) == panel_.get()) out.push_back(w);
    return out;
}

void UiFocus::endFrame(World& world) {
    // With a display the focus is refreshed at the end of each frame; a headless run does so only
    // when the layout counter has moved since the last refresh.
    if (!world.settings().headless || world.layoutChanges() != seenLayout_) refresh(world);
}

void UiFocus::refresh(World& world) {
    seenLayout_ = world.layoutChanges();
    std::vector<Ref<UiPanel>> shown;
    UiPanel* top = nullptr;
    for (Widget* w : widgetsInDrawOrder(world))
        if (UiPanel* p = panelOf(*w)) {
            // The widgets come back to front, so the last assignment leaves the topmost panel.
            top = p;
            if (std::none_of(shown.begin(), shown.end(), [&](const Ref<UiPanel>& s) { return s == p; }))
                shown.emplace_back(p);
        }
    // Has to look at `shown_` before the next statement replaces it. A panel that was not shown at
    // the last refresh starts afresh, even if a focus is remembered for it.
    const bool wasShown =
        top && std::any_of(shown_.begin(), shown_.end(), [&](const Ref<UiPanel>& s) { return s == top; });
    shown_ = std::move(shown);
    if (top != panel_.get()) {
        // Saved under the old panel, so this must come before `panel_` changes.
        if (panel_ && focused_) remembered_[panel_.get()] = focused_;
        panel_ = top;
        focused_ = nullptr;
        // A panel that comes back from under a closed window gets its focus back.
        if (wasShown)
            if (auto it = remembered_.find(top); it != remembered_.end()) focused_ = it->second;
    }
    if (!panel_) {
        focused_ = nullptr;
        return;
    }
    const std::vector<Widget*> list = controls(world);
    // A restored focus passes this test too. If its control is gone or unusable, the main button
    // is next, then the first control drawn, then none.
    if (focused_ && contains(list, focused_.get())) return;
    Widget* main = panel_->mainButton.get();
    focused_ = main && contains(list, main) ? main : (list.empty() ? nullptr : list.front());
}

bool UiFocus::move(World& world, Vec2 direction) {
    refresh(world);
    if (!panel_) return false;
    Widget* from = focused_.get();
    if (!from) return true;
    // A purely horizontal move on a slider changes its value by a tenth of the range, 0.1 on 0..1,
    // and never leaves the slider, even at its end.
    if (auto* slider = dynamic_cast<Slider*>(from); slider && direction.x != 0.0f && direction.y == 0.0f) {
        slider->SetValue(slider->value() + direction.x * (slider->maxValue - slider->minValue) * 0.1f);
        return true;
    }
    // The nearest control ahead, counting distance across the way twice as much as along it.
    const Vec2 at = UiLayout::referenceRect(*from).center();
    Widget* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Widget* w : controls(world)) {
        if (w == from) continue;
        const Vec2 d = UiLayout::referenceRect(*w).center() - at;
        const float along = d.x * direction.x + d.y * direction.y;
        // Drops controls that lie behind or about level with the focused one.
        if (along <= 1.0f) continue;
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // Moving right, a control 100 straight ahead scores 100 and beats one 60 ahead and 30
        // aside, which scores 60 + 2 * 30 = 120.
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = w;
        }
    }
    // With nothing ahead the focus stays where it is.
    if (best) focused_ = best;
    return true;
}

bool UiFocus::press(World& world) {
    refresh(world);
    if (!panel_) return false;
    // A focused slider ignores the press, yet the panel still takes it.
    if (auto* button = dynamic_cast<Button*>(focused_.get())) button->Click();
    return true;
}

bool UiFocus::back(World& world) {
    refresh(world);
    if (!panel_) return false;
    if (Button* button = panel_->backButton.get()) button->Click();
    return true;
}

// Forgets the earlier panels before refreshing, so the new scene's panel starts at its main button
// or first control, not at a remembered focus.
void UiFocus::sceneLoaded(World& world) {
    panel_ = nullptr;
    focused_ = nullptr;
    shown_.clear();
    remembered_.clear();
    refresh(world);
}

}
