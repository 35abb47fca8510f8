#pragma once

#include "bull/PlayerAnimatorC.h"
#include "platform/ui/Image.h"
#include "tests/bull/SceneFixture.h"

#include <memory>
#include <string>

// A field with the bull standing on "Terrain" ground, an untagged platform off to the side, and
// the bull's buttons on a controls canvas, bound as the play scene binds them. Its clips are made
// here so their lengths are known; its three shots are bare attack volumes that stay where they
// are released.
class BullTest : public SceneTest {
protected:
    BullTest();

    // Loads the field again: a new bull that reads the preference store anew.
    void reload();
    PlayerAnimatorC& bull() { return *bull_; }
    engine::Transform& place() { return bull_->transform(); }
    engine::Rigidbody& rigidbody() { return *bull_->gameObject().GetComponent<engine::Rigidbody>(); }
    std::string state() { return bull_->anim->currentState(); }
    // Clicks the button at "Controls/NAME".
    void press(const std::string& button);
    engine::Image& image(const std::string& button);
    void stick(float horizontal, float vertical);
    // Heading about the vertical axis, degrees, 0 along +Z and growing to the right.
    float heading();
    std::shared_ptr<engine::AnimationClip> clip(const std::string& name, float seconds);

    static constexpr float kJumpClip = 0.5f;
    static constexpr float kAttackClip = 1.0f;

private:
    void makeController();

    engine::Ref<PlayerAnimatorC> bull_;
};
