#pragma once

#include "gameflow/LineProgress.h"
#include "gameflow/RaceCourse.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

#include <string>
#include <unordered_map>

// A race's place and way on the HUD: the bull's position among the bulls tagged "Racer" by how far
// each has come along the course's line ("2nd / 3"), and an arrow to where the line goes next with
// the distance left along it to the finish, turned as the camera sees it.
class RaceHud final : public engine::Component {
    COMPONENT(RaceHud)

public:
    engine::Ref<engine::Transform> bull;
    engine::Ref<RaceCourse> course;
    engine::Ref<engine::Transform> viewer; // the play camera
    engine::Ref<engine::Text> txtPosition;
    engine::Ref<engine::Text> txtFinish;

    void Update() override;
    void OnDisable() override;

    // "1st", "2nd", "3rd", "4th" ... "11th", "12th", "13th", "21st".
    static std::string ordinal(int place);
    // One of eight arrows for a direction on the ground, seen by a viewer facing `forward`.
    static const char* arrowFor(const engine::Vec3& forward, const engine::Vec3& direction);

private:
    // Each racer's way along the line, kept from frame to frame.
    std::unordered_map<const engine::GameObject*, LineProgress> progress_;
};
