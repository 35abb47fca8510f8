/*
 * Places the bull on its grid, ties the Burst button to the component's start and disabling, and
 * turns the line's transforms into points that distances can be measured on. points() reads the
 * transforms at each call and finishDistance() builds on it, so both follow a point that moves.
 */
#include "gameflow/RaceCourse.h"

#include "gameflow/LineProgress.h"
#include "platform/core/Describe.h"

const engine::TypeInfo& RaceCourse::describe() {
    static const engine::TypeInfo info =
        engine::TypeBuilder<RaceCourse>()
            .FIELD(bull)
            .required()
            .FIELD(startGrid)
            .required()
            .FIELD(finish)
            .required()
            .FIELD(line)
            .FIELD(burstButton)
            .validate([](RaceCourse& c, engine::ValidationContext& v) {
                if (c.line.size() < 2) v.error("line", "needs at least two points");
                for (std::size_t i = 0; i < c.line.size(); ++i)
                    if (!c.line[i]) v.error("line[" + std::to_string(i) + "]", "is empty");
            })
            .build();
    return info;
}

void RaceCourse::Start() {
    // Without both references the bull stays where it is.
    if (bull && startGrid) {
        bull->setPosition(startGrid->position());
        bull->setRotation(startGrid->rotation());
    }
    if (burstButton) burstButton->SetActive(true);
}

void RaceCourse::OnDisable() {
    if (burstButton) burstButton->SetActive(false);
}

std::vector<engine::Vec3> RaceCourse::points() const {
    std::vector<engine::Vec3> out;
    // Empty entries are left out below, so an index into the result need not match one into
    // `line`.
    out.reserve(line.size());
    for (const auto& p : line)
        if (p) out.push_back(p->position());
    return out;
}

float RaceCourse::finishDistance() const {
    // With no finish set, the race runs the whole length of the line.
    return finish ? LineProgress::nearest(points(), finish->position()) : LineProgress::length(points());
}
