#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

#include <string>

// A race's place and way on the HUD: the bull's position among the bulls tagged "Racer" by how near
// each is to the goal ("2nd / 3"), and an arrow with the distance to the goal, turned as the camera
// sees it.
class RaceHud final : public engine::Component {
    COMPONENT(RaceHud)

public:
    engine::Ref<engine::Transform> bull;
    engine::Ref<engine::Transform> goal;
    engine::Ref<engine::Transform> viewer; // the play camera
    engine::Ref<engine::Text> txtPosition;
    engine::Ref<engine::Text> txtFinish;

    void Update() override;
    void OnDisable() override;

    // "1st", "2nd", "3rd", "4th" ... "11th", "12th", "13th", "21st".
    static std::string ordinal(int place);
    // One of eight arrows for a direction on the ground, seen by a viewer facing `forward`.
    static const char* arrowFor(const engine::Vec3& forward, const engine::Vec3& direction);
};
