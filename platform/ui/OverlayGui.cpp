/*
 * Appends overlay draws to one list in call order.
 */
#include "platform/ui/OverlayGui.h"

namespace engine {

void OverlayGui::DrawTexture(const UiRect& rect, std::shared_ptr<Texture> texture, Color tint) {
    items_.push_back({rect, std::move(texture), tint, {}, {}});
}

void OverlayGui::Label(const UiRect& rect, const std::string& text, const GuiStyle& style) {
    // An item with empty text stands for a picture, so an empty label must not be added.
    if (!text.empty()) items_.push_back({rect, nullptr, style.color, text, style});
}

}
