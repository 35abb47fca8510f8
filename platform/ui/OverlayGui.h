#pragma once

#include "platform/core/Math.h"
#include "platform/core/System.h"
#include "platform/core/Texture.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/UiRect.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// How an overlay label looks.
struct GuiStyle {
    int fontSize = 16;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    TextAlignment alignment = TextAlignment::Left;

    RECORD(GuiStyle)
};

// The immediate-mode overlay: what OnGUI draws this frame, in window pixels from the top-left
// corner, over the canvases. The list empties at the render step, just before the OnGUI pass, so it
// always holds exactly the current frame's calls; the windowed driver draws it right after that pass.
class OverlayGui final : public System {
public:
    const char* name() const override { return "overlay"; }
    struct Item {
        UiRect rect;                      // y down
        std::shared_ptr<Texture> texture; // a picture, when `text` is empty
        Color color{1.0f, 1.0f, 1.0f, 1.0f};
        std::string text;
        GuiStyle style;
    };

    void DrawTexture(const UiRect& rect, std::shared_ptr<Texture> texture, Color tint = {});
    void Label(const UiRect& rect, const std::string& text, const GuiStyle& style = {});
    // In call order, back to front.
    const std::vector<Item>& items() const { return items_; }

    void render(World&, float) override { items_.clear(); }

private:
    std::vector<Item> items_;
};

}
