/*
 * Fits the minimap camera's viewport to whichever HUD rectangle applies at the moment. Each
 * LateUpdate() asks currentFrame() for the widget, resolves it to window pixels at the present
 * screen size and hands the camera the same rectangle as fractions of the window. The result is
 * worked out afresh each time, so a resized window or a panel opening or closing needs no
 * notification.
 */
#include "gameflow/MinimapFrame.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/ui/UiLayout.h"

#include <algorithm>

const engine::TypeInfo& MinimapFrame::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<MinimapFrame>("MinimapFrame")
                                             .field("minimapCam", &MinimapFrame::minimapCam)
                                             .required()
                                             .field("playFrame", &MinimapFrame::playFrame)
                                             .required()
                                             .field("panelFrame", &MinimapFrame::panelFrame)
                                             .required()
                                             .field("panels", &MinimapFrame::panels)
                                             .field("dialogueFrame", &MinimapFrame::dialogueFrame)
                                             .field("dialogue", &MinimapFrame::dialogue)
                                             .build();
    return info;
}

const engine::Widget* MinimapFrame::currentFrame() const {
    // Panels are tested before the dialogue, so they win when both are up. Empty entries are
    // skipped.
    const bool panelUp = std::any_of(panels.begin(), panels.end(),
                                     [](const auto& panel) { return panel && panel->activeInHierarchy(); });
    if (panelUp) return panelFrame.get();
    if (dialogue && dialogueFrame && dialogue->activeInHierarchy()) return dialogueFrame.get();
    return playFrame.get();
}

void MinimapFrame::LateUpdate() {
    const engine::Widget* frame = currentFrame();
    const int width = world().app().screenWidth, height = world().app().screenHeight;
    // Guards the divisions below; with no frame or no window size the camera keeps its last
    // viewport.
    if (!minimapCam || !frame || width <= 0 || height <= 0) return;
    const engine::UiRect r = engine::UiLayout(width, height).windowRect(*frame);
    // The UI counts from the top left in pixels, a viewport from the lower left in parts of the window.
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The viewport starts at the rectangle's bottom edge, hence y plus height: in a window 1000
    // pixels high, y 100 and height 200 give 1 - 0.3 = 0.7.
    minimapCam->viewportPosition = {r.x / w, 1.0f - (r.y + r.height) / h};
    minimapCam->viewportSize = {r.width / w, r.height / h};
}
