#pragma once

#include "platform/core/Component.h"
#include "platform/core/Texture.h"

#include <memory>

// A help picture in the lower right corner of the screen, shown and hidden with "h".
class ShowTip final : public engine::Component {
    COMPONENT(ShowTip)

public:
    std::shared_ptr<engine::Texture> tip;
    bool show = true;

    // Shows the picture when hidden and hides it when shown, as "h" does.
    void Toggle();

    void Update() override;
    void OnGUI() override;
};
