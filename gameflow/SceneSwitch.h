#pragma once

#include "platform/core/Component.h"

#include <string>

// Loads a scene by name when its bound control calls Go(); used by menus that only move on.
class SceneSwitch final : public engine::Component {
    COMPONENT(SceneSwitch)

public:
    std::string sceneName;

    void Go();
};
