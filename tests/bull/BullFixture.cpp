/*
 * Sets up the field that the bull's tests play on. The constructor writes the shot templates,
 * makes the controller and the clips, and then calls reload(), which loads the scene and looks up
 * the bull; that order matters because the scene refers to the templates and assets by name. Tests
 * then act through press() and stick(), step the clock, and read the result back from the same
 * world through heading(), image() and the bull itself.
 */
#include "tests/bull/BullFixture.h"

#include "platform/anim/AnimatorController.h"
#include "platform/ui/Button.h"

#include <cmath>

namespace {

// The ground's top is at -0.5 + 0.5 = 0 and the bull's box is 1 high around y = 0.5, so it starts
// resting on the ground. The platform's top is at 1 + 1 = 2 and its near face at x = 100 - 10 =
// 90; the jump and wall tests count on these numbers.
const char* kField = R"([
  {"name": "Ground", "tag": "Terrain", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]},
  {"name": "Platform", "position": [100, 1, 0], "components": [{"type": "BoxCollider", "size": [20, 2, 20]}]},
  {"name": "Bull", "tag": "Player", "position": [0, 0.5, 0], "components": [
    {"type": "Rigidbody", "mass": 50, "freezeRotation": true},
    {"type": "BoxCollider", "size": [1, 1, 2]},
    {"type": "Animator", "controller": "asset:TestBullController"},
    {"type": "PlayerAnimatorC", "SpeedPlayer": 1, "walkSpeed": 3, "JumpHeight": 4, "anim": "@Bull",
     "JumpAnim": "asset:test_jump", "jumpattackanim": "asset:test_jump_attack",
     "runAttackanim": "asset:test_run_attack", "walkID": 1, "lookwalkID": 0,
     "melee": ["template:Stand", "template:Leap", "template:Charge"], "AttackPoint": "@Bull/AttackPoint",
     "str": 12, "matk": 3, "walkHighlight": "@Controls/Walk", "LookHighlight": "@Controls/Look"}],
   "children": [{"name": "AttackPoint", "position": [0, 0.5, 1.5]}]},
  {"name": "Controls", "components": [{"type": "Canvas"}], "children": [
    {"name": "Walk", "components": [{"type": "Image", "color": [1, 0, 0, 1]},
      {"type": "Button", "targetGraphic": "@Controls/Walk",
       "onClick": [{"target": "@Bull#PlayerAnimatorC", "method": "iswalkBtn"}]}]},
    {"name": "Look", "components": [{"type": "Image", "color": [1, 0, 0, 1]},
      {"type": "Button", "targetGraphic": "@Controls/Look",
       "onClick": [{"target": "@Bull#PlayerAnimatorC", "method": "isLookBtn"}]}]},
    {"name": "Boost", "components": [{"type": "Button",
       "onClick": [{"target": "@Bull#PlayerAnimatorC", "method": "BoostPlayer"}]}]},
    {"name": "Jump", "components": [{"type": "Button",
       "onClick": [{"target": "@Bull#PlayerAnimatorC", "method": "Jumping"}]}]},
    {"name": "Attack", "components": [{"type": "Button",
       "onClick": [{"target": "@Bull#PlayerAnimatorC", "method": "Attack1Func"}]}]},
    {"name": "RunAttack", "components": [{"type": "Button",
       "onClick": [{"target": "@Bull#PlayerAnimatorC", "method": "AttackWhileRunningFunc"}]}]},
    {"name": "JumpAttack", "components": [{"type": "Button",
       "onClick": [{"target": "@Bull#PlayerAnimatorC", "method": "AttackWhileJump"}]}]}]}
])";

// Both arguments are pasted into the JSON as they are, so neither may contain a quote or a
// backslash.
std::string shotTemplate(const std::string& name, const std::string& attackType) {
    return R"({"objects": [{"name": ")" + name + R"(", "tag": "Action", "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1]},
        {"type": "ProjectileStatus", "attackType": ")" +
           attackType + R"("}]}]})";
}

}

BullTest::BullTest() {
    content.write("templates/Stand.json", shotTemplate("Stand", "physical"));
    content.write("templates/Leap.json", shotTemplate("Leap", "physical"));
    content.write("templates/Charge.json", shotTemplate("Charge", "magic"));
    makeController();
    // The names must match the "asset:" names in the field. The lengths differ, 0.5 s for the jump
    // and 1 s for the attacks, and the tests time their checks by these constants.
    clip("test_jump", kJumpClip);
    clip("test_jump_attack", kAttackClip);
    clip("test_run_attack", kAttackClip);
    reload();
}

// Whatever the bull reads as it starts, such as a saved "maxSpeed", has to be stored before this
// call.
void BullTest::reload() {
    scene(kField);
    bull_ = object("Bull")->GetComponent<PlayerAnimatorC>();
    hw.stepSeconds(0.1); // the bull settles on the ground, as it does long before play starts
}

// With no bone tracks the clip has a length but moves nothing.
std::shared_ptr<engine::AnimationClip> BullTest::clip(const std::string& name, float seconds) {
    return hw.world().assets().make<engine::AnimationClip>(name, seconds, false,
                                                           std::vector<engine::BoneTrack>{});
}

void BullTest::makeController() {
    // Every state the bull asks for, and no transitions of its own, so what shows is what was asked.
    auto controller = hw.world().assets().make<engine::AnimatorController>("TestBullController");
    // These must equal the requested names letter for letter, "Runing" included, since the tests
    // compare them with currentState().
    for (const char* name :
         {"Idle", "Walk", "Run", "Walk Look Round", "Runing Look Round", "Turn Right", "Turn Left",
          "Walk Back", "loop Jumping", "Attack", "Runing Head Attack Left", "Attack Jumping Head"})
        controller->addState(name, clip(std::string("pose ") + name, 1.0f));
}

void BullTest::press(const std::string& button) {
    // A failed ASSERT here leaves this helper, not the calling test, which records the failure and
    // carries on.
    engine::GameObject* control = hw.world().findByPath("Controls/" + button);
    ASSERT_NE(control, nullptr) << button;
    EXPECT_TRUE(control->GetComponent<engine::Button>()->Click()) << button;
}

engine::Image& BullTest::image(const std::string& button) {
    // The button must exist and carry an Image; in this field that means "Walk" or "Look".
    return *hw.world().findByPath("Controls/" + button)->GetComponent<engine::Image>();
}

void BullTest::stick(float horizontal, float vertical) {
    // The axes hold their values until set again, so letting go takes a stick(0, 0).
    hw.input().setAxis("Horizontal", horizontal);
    hw.input().setAxis("Vertical", vertical);
}

float BullTest::heading() {
    // Forward (0, 0, 1) gives 0 and (1, 0, 0) gives 90. The result lies between -180 and 180, so a
    // difference of two headings has to be wrapped.
    const engine::Vec3 f = place().forward();
    return glm::degrees(std::atan2(f.x, f.z));
}
