#pragma once

#include "platform/core/Component.h"
#include "platform/core/Texture.h"

#include <memory>

// A help picture in the lower right corner of the screen, shown and hidden with "h". It names the controls
// of what the player last played with: `tip` the keys, `gamepadTip` the pad's buttons, `pointerTip` the
// on-screen ones (either left out shows `tip`), the last only while a panel is up, as the buttons it
// names lie under it.
class ShowTip final : public engine::Component {
    COMPONENT(ShowTip)

public:
    std::shared_ptr<engine::Texture> tip;
    std::shared_ptr<engine::Texture> gamepadTip;
    std::shared_ptr<engine::Texture> pointerTip;
    bool show = true;

    // Shows the picture when hidden and hides it when shown, as "h" does.
    void Toggle();

    // The picture for the player's way of playing now, shown or not.
    const std::shared_ptr<engine::Texture>& picture() const;

    void Update() override;
    void OnGUI() override;
};
