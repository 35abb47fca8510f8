#include "tests/gameflow/PlaceDrive.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

#include <sstream>

namespace {

std::string describe(const engine::Vec3& p) {
    std::ostringstream s;
    s << "(" << p.x << ", " << p.y << ", " << p.z << ")";
    return s.str();
}

// Full stick forward from 1 s and the on-screen Jump every 0.3 s from 2 s, for 26 s, in several
// headings: the bull meets the walls head on and along, and jumps at them, and stays inside. In a
// race it bursts whenever it can, to meet them at its top speed.
class PlaceBoundsTest : public PlaceDrive, public ::testing::WithParamInterface<float> {};

TEST_P(PlaceBoundsTest, JumpingAtTheWallsNeverLeavesAPlace) {
    const float heading = GetParam();
    for (const Place& place : places()) {
        SCOPED_TRACE(place.name);
        start(place, heading);
        drive(0.3, 0.0f, 0.0f, 0.0);
        drive(1.0, 0.0f, 1.0f, 0.0);
        engine::Vec3 worst{0.0f};
        bool escaped = false;
        engine::GameObject* burst = hw.world().findByPath("Controls/Burst");
        drive(24.0, 0.0f, 1.0f, 0.3, [&] {
            if (burst && burst->activeInHierarchy()) burst->GetComponent<engine::Button>()->Click();
            const engine::Vec3 p = local(place);
            if (!escaped && !(place.inside(p) && p.y > -0.5f && p.y < 8.0f)) {
                escaped = true;
                worst = p;
            }
        });
        EXPECT_FALSE(escaped) << "heading " << heading << ": the bull reached " << describe(worst);
    }
}

INSTANTIATE_TEST_SUITE_P(Headings, PlaceBoundsTest, ::testing::Values(0.0f, 60.0f, 135.0f, 200.0f, 270.0f));

}
