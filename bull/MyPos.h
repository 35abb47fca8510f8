#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

// Keeps its object on another object's world position and rotation, every frame.
class MyPos final : public engine::Component {
    COMPONENT(MyPos)

public:
    engine::Ref<engine::Transform> mm; // the object followed

    void Update() override;
};
