#pragma once

#include "bull/PlayerAnimatorC.h"
#include "platform/core/Component.h"
#include "platform/render/Camera.h"
#include "platform/render/SmoothFollow.h"
#include "platform/ui/Button.h"

#include <vector>

// A race's finish line: sets up the race camera and controls, and decides the race when the bull
// or a rival bull crosses it. Only first place wins.
class RaceCheckC final : public engine::Component {
    COMPONENT(RaceCheckC)

public:
    int myIndex = 0;
    bool isTriggedPlayer = false;
    engine::Ref<engine::SmoothFollow> cameraController;
    engine::Ref<engine::Camera> cc;
    std::vector<engine::Ref<engine::Button>> btns;
    engine::Ref<PlayerAnimatorC> p_anim;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
