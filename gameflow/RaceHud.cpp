/*
 * Ranks the bull against its rivals by distance along the course's line and shows its place and
 * the way to the finish. Each Update() moves every racer's LineProgress on to its present position
 * and compares the rivals with the bull. progress_ lasts between frames because each search starts
 * from where that racer was last found.
 */
#include "gameflow/RaceHud.h"

#include "gameflow/GameController.h"

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>

const engine::TypeInfo& RaceHud::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<RaceHud>("RaceHud")
                                             .field("bull", &RaceHud::bull)
                                             .field("course", &RaceHud::course)
                                             .field("viewer", &RaceHud::viewer)
                                             .field("txtPosition", &RaceHud::txtPosition)
                                             .field("txtFinish", &RaceHud::txtFinish)
                                             .build();
    return info;
}

std::string RaceHud::ordinal(int place) {
    // The last two digits pick out 11 to 13 in each hundred: 112 gives 12 and stays "112th", while
    // 22 becomes "22nd".
    const int tens = place % 100;
    const char* suffix = "th";
    if (tens < 11 || tens > 13) {
        if (place % 10 == 1) suffix = "st";
        if (place % 10 == 2) suffix = "nd";
        if (place % 10 == 3) suffix = "rd";
    }
    return std::to_string(place) + suffix;
}

const char* RaceHud::arrowFor(const engine::Vec3& forward, const engine::Vec3& direction) {
    // Clockwise from straight ahead, as the viewer sees the ground.
    static const char* const arrows[] = {"\u2191", "\u2197", "\u2192", "\u2198",
                                         "\u2193", "\u2199", "\u2190", "\u2196"};
    const float ahead = std::atan2(forward.x, forward.z);
    const float towards = std::atan2(direction.x, direction.z);
    // Wrapping takes the short way round: from a heading of 170 degrees to one of -170 the plain
    // difference is -340, which becomes 20, a slight right.
    const float turn = std::remainder(towards - ahead, 2.0f * 3.14159265f); // -pi..pi, right positive
    const int sector = static_cast<int>(std::lround(turn / (3.14159265f / 4.0f)));
    // Sectors run from -4 to 4, and adding 8 keeps the index from going negative. A quarter turn
    // left is sector -2, index 6; -4 and 4 both give index 4, straight back.
    return arrows[(sector + 8) % 8];
}

void RaceHud::Update() {
    // A decided race keeps the place it ended in; the bull may run on past rivals halted at the line.
    if (!bull || !course || (GameController::ins && GameController::ins->outcomeDecided())) return;
    const std::vector<engine::Vec3> line = course->points();
    auto along = [&](const engine::GameObject& racer) {
        return progress_[&racer].update(line, racer.transform().position());
    };
    // A racer met for the first time gets a new LineProgress from the map, which then searches the
    // whole line.
    const float mine = along(bull->gameObject());
    const std::vector<engine::GameObject*> rivals = world().FindGameObjectsWithTag("Racer");
    // Only rivals strictly farther along push the bull down, so a tie leaves it the better place.
    int place = 1;
    for (const engine::GameObject* rival : rivals)
        if (along(*rival) > mine) ++place;
    if (txtPosition) txtPosition->text = ordinal(place) + " / " + std::to_string(rivals.size() + 1);
    if (txtFinish) {
        // The arrow leads along the line a few strides ahead, so it turns with the track's bends.
        const engine::Vec3 ahead = LineProgress::pointAt(line, mine + 12.0f);
        // Without a viewer the arrow is turned by the bull's own heading.
        const engine::Vec3 forward = viewer ? viewer->forward() : bull->forward();
        // Past the finish the difference goes negative, so it is held at 0 m.
        const float left = std::max(0.0f, course->finishDistance() - mine);
        txtFinish->text = std::string(arrowFor(forward, ahead - bull->position())) + " FINISH " +
                          std::to_string(static_cast<int>(std::lround(left))) + " m";
    }
}

void RaceHud::OnDisable() {
    // Update() stops refreshing the texts once disabled, so they are emptied rather than left at
    // their last values.
    if (txtPosition) txtPosition->text.clear();
    if (txtFinish) txtFinish->text.clear();
}
