#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

#include <vector>

// Lays the minimap camera's part of the screen over a HUD rectangle, so the map keeps its place among
// the HUD's controls on every screen shape. While one of `panels` is up (pause, start, result) the map
// moves to `panelFrame` beside it, where the hidden controls were: MAP on the pause panel shows the
// map whole rather than under the panel. While `dialogue` shows (a notice being read) it moves to
// `dialogueFrame`, above the box.
class MinimapFrame final : public engine::Component {
    COMPONENT(MinimapFrame)

public:
    engine::Ref<engine::Camera> minimapCam;
    engine::Ref<engine::Image> playFrame;
    engine::Ref<engine::Image> panelFrame;
    std::vector<engine::Ref<engine::GameObject>> panels;
    engine::Ref<engine::Image> dialogueFrame;
    engine::Ref<engine::GameObject> dialogue;

    void LateUpdate() override;

    // The frame the map is in now: `panelFrame` while a panel shows, `dialogueFrame` while the dialogue
    // does, else `playFrame`.
    const engine::Widget* currentFrame() const;
};
