/*
 * Describes the places of the play scene as tests on points and drives the bull through them as a
 * player would. start() must come first, since it loads the scene and presses Play; drive() then
 * holds the stick and steps frames until its time is up. Both work through preferences, input axes
 * and buttons, and only the heading is set directly.
 */
#include "tests/gameflow/PlaceDrive.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

#include <cmath>

using engine::Vec3;

const std::vector<Place>& places() {
    // Within the walls' inner faces, seen from above.
    static const std::vector<Place> list = {
        {"bullring", 0, 4, Vec3(0, 0, 0), [](const Vec3& p) { return std::hypot(p.x, p.z) < 25.0f; }},
        {"streets", 1, 0, Vec3(0, 0, 160),
         [](const Vec3& p) {
             const bool onARoad = std::abs(p.x) < 9.5f || std::abs(p.z) < 9.5f;
             return onARoad && std::abs(p.x) < 66.0f && std::abs(p.z) < 66.0f;
         }},
        {"race track", 2, 0, Vec3(170, 0, 0),
         [](const Vec3& p) {
             // Between the inner walls and the outer rails, along the straights and round the bends.
             const float out =
                 std::abs(p.z) <= 60.0f ? std::abs(p.x) : std::hypot(p.x, std::abs(p.z) - 60.0f);
             // On a bend the distance is taken from the bend's centre at |z| = 60: the point (30,
             // 90) gives hypot(30, 30) = 42.4, which is on the track.
             return out > 33.9f && out < 46.5f;
         }},
        {"street circuit", 2, 2, Vec3(0, 0, 160),
         [](const Vec3& p) {
             // The streets less the race's walls down the middle of each road and round the fountain.
             const bool onARoad = std::abs(p.x) < 9.5f || std::abs(p.z) < 9.5f;
             // The walls end at 58 and the streets at 66, which leaves a gap to cross at each
             // road's end.
             const bool inAWall = (std::abs(p.x) < 1.0f && std::abs(p.z) < 58.0f) ||
                                  (std::abs(p.z) < 1.0f && std::abs(p.x) < 58.0f) ||
                                  (std::abs(p.x) < 3.0f && std::abs(p.z) < 3.0f);
             return onARoad && !inAWall && std::abs(p.x) < 66.0f && std::abs(p.z) < 66.0f;
         }},
    };
    return list;
}

engine::GameObject& PlaceDrive::object(const std::string& path) {
    engine::GameObject* o = hw.world().findByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    // A missing object stops the test with its path in the message.
    return *o;
}

void PlaceDrive::start(const Place& place, float heading) {
    const char* modes[] = {"BullFight", "StreetRampage", "RacingBull", "Rampage"};
    hw.prefs().SetInt("GameModesIndex", place.mode);
    // The mode number indexes the key list, so the list must keep the order of the modes. All
    // preferences are stored before the load, as the scene picks its mode and level from them.
    hw.prefs().SetInt(modes[place.mode], place.level);
    hw.prefs().SetFloat("maxSpeed", 10.0f); // as the wardrobe stores the first skin's run speed
    hw.load("MainScene");
    hw.skipOpeningDialogue();
    hw.stepSeconds(0.7); // the start panel shows after half a second
    ASSERT_TRUE(object("Hud/StartPanel/Play").GetComponent<engine::Button>()->Click());
    hw.step();
    // Comes last, because starting a mode gives the bull a rotation of its own.
    bull().setEulerAngles({0.0f, heading, 0.0f});
}

void PlaceDrive::drive(double seconds, float horizontal, float vertical, double jumpEvery,
                       const std::function<void()>& eachFrame) {
    engine::Input& input = hw.input();
    engine::Button& jump = *object("Controls/Jump").GetComponent<engine::Button>();
    const double end = now() + seconds;
    double nextJump = now();
    input.setAxis("Horizontal", horizontal);
    input.setAxis("Vertical", vertical);
    while (now() < end) {
        if (jumpEvery > 0.0 && now() >= nextJump) {
            jump.Click();
            // Advancing by the period, not from the current time, keeps late frames from adding
            // up: 0.3 gives presses due at 0, 0.3 and 0.6 s.
            nextJump += jumpEvery;
        }
        hw.step();
        if (eachFrame) eachFrame();
    }
    // Centres the stick, so frames stepped between drives get no leftover input.
    input.setAxis("Horizontal", 0.0f);
    input.setAxis("Vertical", 0.0f);
}
