#include "tests/gameflow/PlaceDrive.h"

#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/SmoothFollow.h"

namespace {

using engine::Vec3;

// A drive round each place: runs and turns, with a jump now and then, into the walls and along them.
// At every frame the play camera stands clear of every wall, stand and building, and nothing of the
// scenery is between it and the bull.
class PlayCameraTest : public PlaceDrive {
protected:
    struct Sighting {
        int frames = 0;
        int outside = 0; // of the place's walls
        int inside = 0;  // a collider
        int blocked = 0;
        Vec3 firstOutside{0.0f};
        Vec3 firstInside{0.0f};
        Vec3 firstBlocked{0.0f};
    };
    void look(const Place& place, Sighting& s) {
        engine::Physics& physics = *hw.world().system<engine::Physics>();
        const engine::Transform& camera = object("PlayCamera").transform();
        const auto& follow = *object("PlayCamera").GetComponent<engine::SmoothFollow>();
        const Vec3 eye = camera.position();
        const Vec3 bullAt = bull().position() + engine::kUp * follow.lookHeight;
        ++s.frames;
        if (!place.inside(eye - place.origin) && s.outside++ == 0) s.firstOutside = eye;
        if (physics.CheckSphere(eye, 0.1f) && s.inside++ == 0) s.firstInside = eye;
        engine::RaycastHit hit;
        const Vec3 toBull = bullAt - eye;
        if (glm::length(toBull) > 0.05f &&
            physics.SphereCast(eye, 0.05f, toBull, hit, glm::length(toBull) - 0.05f) && s.blocked++ == 0)
            s.firstBlocked = eye;
    }
};

TEST_F(PlayCameraTest, KeepsClearOfTheSceneryAndSeesTheBullRoundEveryPlace) {
    for (const Place& place : places()) {
        SCOPED_TRACE(place.name);
        start(place, 0.0f);
        Sighting s;
        auto watch = [&] { look(place, s); };
        drive(0.5, 0.0f, 0.0f, 0.0, watch);
        // Legs of straight running joined by turns, sweeping the bull round and into the walls.
        for (int leg = 0; leg < 8; ++leg) {
            drive(2.5, 0.0f, 1.0f, leg % 2 ? 0.9 : 0.0, watch);
            drive(0.9 + 0.2 * (leg % 3), leg % 4 == 3 ? -1.0f : 1.0f, 1.0f, 0.0, watch);
        }
        // Backing into a wall with the camera behind.
        drive(3.0, 0.0f, -1.0f, 0.0, watch);
        EXPECT_GT(s.frames, 1000);
        EXPECT_EQ(s.outside, 0) << "first at " << s.firstOutside.x << ", " << s.firstOutside.y << ", "
                                << s.firstOutside.z;
        EXPECT_EQ(s.inside, 0) << "first at " << s.firstInside.x << ", " << s.firstInside.y << ", "
                               << s.firstInside.z;
        EXPECT_EQ(s.blocked, 0) << "first at " << s.firstBlocked.x << ", " << s.firstBlocked.y << ", "
                                << s.firstBlocked.z;
    }
}

}
